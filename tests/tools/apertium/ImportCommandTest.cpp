// mzl import-apertium, run in-process; the real lexicon goes through it in ImportTest.cpp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

// The whole of stderr is compared, so adding, renaming or reordering an option in the usage text
// fails this test until the expected string is changed with it.
TEST(ImportCommand, NeedsTheOutputFile) {
  const auto run = runMzl({"import-apertium"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "mzl import-apertium: missing arguments\n"
            "usage: mzl import-apertium [--lexicon BIN] [--reverse BIN] [--analyser BIN] "
            "[--russian-analyser BIN] [--other-russian-analyser BIN] [--russian-spelling BASE] "
            "[--no-forms] [--supplement FILE] [--frequencies FILE] [--corrections FILE] OUT\n"
            "Try 'mzl import-apertium --help'.\n");
}

TEST(ImportCommand, NamesAMissingOrBrokenSpellingDictionaryAndWritesNothing) {
  TempDir dir;
  // The lexicon exists but is empty, yet both runs must complain about the spelling dictionary, so
  // its files have to be read before an empty lexicon is refused.
  const std::string lexicon = dir.write("lexicon.att", "");
  const std::string base = (dir.path() / "ru").string();
  const std::string out = (dir.path() / "out.mzl").string();
  auto run = runMzl({"import-apertium", "--lexicon", lexicon, "--russian-spelling", base, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + base + ".aff: File not found\n");
  dir.write("ru.aff", "SET KOI8-R\n");
  dir.write("ru.dic", "0\n");
  run = runMzl({"import-apertium", "--lexicon", lexicon, "--russian-spelling", base, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(base + ": affix file line 1: only the UTF-8 character set is read"),
            std::string::npos)
      << run.err;
  // Nothing removes the output between the runs, so this one check covers both failures.
  EXPECT_FALSE(std::filesystem::exists(out));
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
  // One option per pass points at the missing file while the lexicon itself is real, so the
  // message must carry the path of the source that failed.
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
  // The file can be opened, so the expected error is about its content and not "File not found".
  const std::string garbage = dir.write("garbage.bin", "not a transducer\n");
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run =
      runMzl({"import-apertium", "--lexicon", lexicon, "--reverse", garbage, "--no-forms", out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "mzl: " + garbage + ": the lexicon holds no word that a dictionary card can take\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// As every other writing command does: a pipe or a device named as OUT is written into.
TEST(ImportCommand, WritesIntoAFifoOrADevice) {
  const std::string lexicon = "/usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin";
  if (!std::filesystem::exists(lexicon)) GTEST_SKIP() << "apertium-bel-rus is not installed";
  TempDir dir;
  const std::string file = (dir.path() / "out.mzl").string();
  // The bytes of an ordinary file are the reference for the FIFO run below, which therefore relies
  // on two imports of one lexicon giving identical output.
  ASSERT_EQ(runMzl({"import-apertium", "--lexicon", lexicon, file}).status, 0);
  const std::string expected = dir.read("out.mzl");

  // Far more than a pipe holds: read while the command writes.
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer, and the writer starts only later on this
  // same thread.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> written{false};
  std::string got;
  std::thread drain([&] {
    char buffer[65536];
    for (;;) {
      // The flag is loaded before the read. Loaded after it, bytes written between an empty read
      // and the load would be lost: the loop would see true and stop with them still in the pipe.
      const bool last = written.load();
      pollfd in{reader, POLLIN, 0};
      ::poll(&in, 1, 50);
      // An empty pipe gives 0 with no writer and -1 while one holds it open; either ends the loop
      // only if the command had already returned.
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0)
        got.append(buffer, static_cast<std::size_t>(n));
      else if (last)
        break;
    }
  });
  const auto run = runMzl({"import-apertium", "--lexicon", lexicon, fifo});
  // Set once the command has returned and its output is in the pipe. The join must come before got
  // is read here, as no lock guards it.
  written = true;
  drain.join();
  ::close(reader);
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared as a bool so that a mismatch prints two sizes and not two whole dictionaries.
  EXPECT_TRUE(got == expected) << got.size() << " bytes read, " << expected.size() << " written";
  // A command that renamed a finished temporary file over OUT would leave a regular file here.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const auto toNull = runMzl({"import-apertium", "--lexicon", lexicon, "/dev/null"});
  EXPECT_EQ(toNull.status, 0) << toNull.err;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // Nothing but the two named files is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace kardyl
