// mzl import, run in-process: arguments, the summary, nothing written on failure, and output
// that `mzl check` finds nothing wrong with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

// Nothing creates files called "in" or "out", so these messages show that argument mistakes are
// refused before the input is opened.
TEST(ImportCommand, ArgumentMistakes) {
  EXPECT_EQ(runMzl({"import", "tab", "in"}).err,
            "mzl import: missing arguments\n"
            "usage: mzl import [--strict] [--cp1251] [--any-size] FORMAT IN OUT\n"
            "Try 'mzl import --help'.\n");
  const auto unknown = runMzl({"import", "csv", "in", "out"});
  EXPECT_EQ(unknown.status, 2);
  // Only the first line of the message is compared, so whatever follows it may change without
  // breaking the test.
  EXPECT_TRUE(unknown.err.starts_with(
      "mzl import: unknown format 'csv' (expected dsl, stardict, dictd or tab)\n"));
  const auto cp = runMzl({"import", "--cp1251", "dsl", "in", "out"});
  EXPECT_EQ(cp.status, 2);
  EXPECT_TRUE(cp.err.starts_with("mzl import: --cp1251 is for the tab format only\n"));
  const auto help = runMzl({"import", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("dictd     the .index file"), std::string::npos);
}

TEST(ImportCommand, WritesCheckedCardsAndSaysWhatItDid) {
  TempDir dir;
  const std::string in = dir.write("w.txt", "Хата\tизба\nхата\tдом\nłąka\tлуг\n");
  const std::string out = (dir.path() / "w.mzl").string();
  const auto run = runMzl({"import", "tab", in, out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, out +
                         ": 2 cards, 3 translation lines from 3 entries; 2 characters not in "
                         "CP1251 written as '?' (first at " +
                         in + ":3)\n");
  const auto check = runMzl({"check", out});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, out + ": 2 cards, 7 lines, no problems\n");
  EXPECT_EQ(runMzl({"lookup", out, "хата"}).out, "изба\nдом\n\n");
  EXPECT_EQ(runMzl({"lookup", "--from", "ru", out, "луг"}).out, "??ka -- луг\n\n");
}

TEST(ImportCommand, FailureLeavesTheOldOutputAlone) {
  TempDir dir;
  const std::string out = dir.write("old.mzl", "old contents");
  // The first line is valid and the second is not, so the import fails after it has already
  // accepted an entry. The old output must survive even then.
  const std::string in = dir.write("w.txt", "a\tb\nno tab\n");
  const auto run = runMzl({"import", "tab", in, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + in + ":2: no tab between the head-word and its translation\n");
  EXPECT_EQ(dir.read("old.mzl"), "old contents");
  // Without --strict the ą would become "?" and the import would replace old.mzl.
  const auto strict = runMzl({"import", "--strict", "tab", dir.write("s.txt", "a\tą\n"), out});
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(dir.read("old.mzl"), "old contents");
  const auto missing = runMzl(
      {"import", "dictd", (dir.path() / "none.index").string(), (dir.path() / "new.mzl").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "mzl: " + (dir.path() / "none.index").string() + ": File not found\n");
  // The 3 files are old.mzl, w.txt and s.txt, so the count also proves that the failed dictd
  // import did not create new.mzl.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            3);  // no temporary file left behind
}

// One small source per format; each import must pass `mzl check` with nothing to report.
TEST(ImportCommand, EveryFormatPassesTheCheck) {
  TempDir dir;
  dir.write("s.ifo", "StarDict's dict ifo file\nwordcount=2\nsametypesequence=h\n");
  dir.write("s.dict", "<b>a</b><br>б<br><br>вв");
  // Offsets and sizes are in bytes: 0 + 15 and 15 + 11 cover all 26 bytes of s.dict, with two
  // bytes for each Cyrillic letter. The NUL is appended as a char because one inside a literal
  // would end the string there.
  dir.write("s.idx", std::string("Alpha") + '\0' + testing::bigEndian(0, 4) +
                         testing::bigEndian(15, 4) + "beta" + '\0' + testing::bigEndian(15, 4) +
                         testing::bigEndian(11, 4));
  // Synonym indexes count from 0, so this one points at "beta", while its own word falls together
  // with "Alpha" once case is dropped.
  dir.write("s.syn", std::string("alpha") + '\0' + testing::bigEndian(1, 4));
  dir.write("d.dict.dz", testing::dictzip("00-database-info\nx\nword\n  перевод\n", 8));
  dir.write("d.index", "00-database-info\tA\tS\nword\tS\tQ\n");
  // The DSL and tab sources repeat a head-word in another case or spacing ("a b" and "A B"). The
  // check reports spaces, capitals and repeated head-words, so it passes only if the import
  // normalises and merges them.
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"dsl", dir.write("x.dsl", "Word\n\t[m2]~ перевод\n\t[p]сущ.[/p]\nword\n second\n")},
      {"stardict", (dir.path() / "s.ifo").string()},
      {"dictd", (dir.path() / "d.index").string()},
      {"tab", dir.write("t.txt", "a b\tc\nA B\td\n")},
  };
  for (const auto& [format, in] : sources) {
    const std::string out = (dir.path() / (format + ".mzl")).string();
    const auto run = runMzl({"import", format, in, out});
    // A failed import ends the whole test here, since there would be no output for the check to
    // read.
    ASSERT_EQ(run.status, 0) << format << ": " << run.err;
    const auto check = runMzl({"check", out});
    EXPECT_EQ(check.status, 0) << format;
    EXPECT_TRUE(check.out.ends_with(" lines, no problems\n")) << check.out;
  }
}

}  // namespace
}  // namespace kardyl
