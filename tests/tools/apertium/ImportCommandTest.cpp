// mzl import-apertium, run in-process; the real lexicon goes through it in ImportTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

TEST(ImportCommand, NeedsTheOutputFile) {
  const auto run = runMzl({"import-apertium"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "mzl import-apertium: missing arguments\n"
            "usage: mzl import-apertium [--lexicon BIN] [--reverse BIN] [--analyser BIN] "
            "[--russian-analyser BIN] [--no-forms] [--supplement FILE] OUT\n"
            "Try 'mzl import-apertium --help'.\n");
}

TEST(ImportCommand, NamesAMissingLexiconAndWritesNothing) {
  TempDir dir;
  const std::string lexicon = (dir.path() / "none.bin").string();
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run = runMzl({"import-apertium", "--lexicon", lexicon, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + lexicon + ": File not found\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ImportCommand, NamesWhicheverSourceIsMissing) {
  // The other dumps run side by side; the message still names the file that is missing.
  const char* lexicon = "/usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin";
  if (!std::filesystem::exists(lexicon)) GTEST_SKIP() << "apertium-bel-rus is not installed";
  TempDir dir;
  const std::string missing = (dir.path() / "none.bin").string();
  const std::string out = (dir.path() / "out.mzl").string();
  for (const char* option : {"--reverse", "--analyser"}) {
    const auto run = runMzl({"import-apertium", "--lexicon", lexicon, option, missing, out});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.err, "mzl: " + missing + ": File not found\n") << option;
    EXPECT_FALSE(std::filesystem::exists(out)) << option;
  }
}

TEST(ImportCommand, RefusesAReverseLexiconThatHoldsNothing) {
  const char* lexicon = "/usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin";
  if (!std::filesystem::exists(lexicon)) GTEST_SKIP() << "apertium-bel-rus is not installed";
  TempDir dir;
  const std::string garbage = dir.write("garbage.bin", "not a transducer\n");
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run =
      runMzl({"import-apertium", "--lexicon", lexicon, "--reverse", garbage, "--no-forms", out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "mzl: " + garbage + ": the lexicon holds no word that a dictionary card can take\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kardyl
