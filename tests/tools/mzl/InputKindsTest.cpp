// mzl reads only regular files: a FIFO or a device as input is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

TEST(MzlInputs, FifosAndDevicesAreRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string out = (dir.path() / "out").string();
  // Any regular file passes the import's first look; lt-print never runs when another is refused.
  const std::string lexicon = dir.write("lexicon.bin", "not a transducer");
  for (const std::string& input : {fifo, std::string("/dev/zero")}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"encode", input, out},
          {"decode", input, out},
          {"check", input},
          {"lookup", input, "a"},
          {"lookup", "--from", "ru", input, "a"},
          {"inflect", input},
          {"import-apertium", "--lexicon", input, out},
          {"import-apertium", "--lexicon", lexicon, "--reverse", input, out},
          {"import-apertium", "--lexicon", lexicon, "--analyser", input, out},
          {"import-apertium", "--lexicon", lexicon, "--frequencies", input, out},
          {"import-apertium", "--lexicon", lexicon, "--corrections", input, out}}) {
      const auto run = runMzl(args);
      EXPECT_EQ(run.status, 2) << args[0] << " " << input;
      EXPECT_EQ(run.err, "mzl: " + input + ": File access denied\n") << args[0] << " " << input;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kardyl
