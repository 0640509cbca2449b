/*
 * Runs the lookup subcommand in-process through runMzl and compares its exit status, output and
 * error text with literal strings. GoogleTest builds the fixture anew for each test, so each one
 * starts with its own temporary directory and dictionary file and no state passes between them.
 * Tests that need other contents write a second file into the same directory. Expected text is
 * UTF-8 unless --cp1251 is given, when it is raw CP1251 bytes. Status 0 stands for a match or the
 * help, 1 for nothing found, and 2 for a failure or wrong usage.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/Cp1251.h"
#include "lookup/Sinks.h"
#include "lookup/Texts.h"
#include "tests/support/Dict.h"
#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::framed;
using testing::runMzl;
using testing::storedLines;
using testing::TempDir;

class LookupCommand : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay below dir, because members are initialised in order of declaration and this one
  // writes through dir. An entry is a headword, its framed translation, optional further lines,
  // and an empty line that ends it.
  const std::string dict =
      dir.write("d.mzl", storedLines({"дом", framed("[p]м.[/p] дом"), "[m2][t]здание[/t]", "",
                                      "хата", framed("изба, дом"), "[m2][t]хата (сельский дом)[/t]",
                                      "", "ўзор", framed("узор \u0098"), "", "сям'я",
                                      framed("семья"), ""}));
};

TEST_F(LookupCommand, FromBelarusianPrintsTheCardAndItsSeparator) {
  const auto run = runMzl({"lookup", dict, "дом"});
  EXPECT_EQ(run.status, 0);
  // The tags [p], [m2] and [t] are dropped from the output, and the blank line closes the card.
  EXPECT_EQ(run.out, "м. дом\nздание\n\n");
  EXPECT_EQ(run.err, "");
}

// The query box's rule: every look-alike of the apostrophe is the apostrophe.
TEST_F(LookupCommand, ApostropheLookAlikesAreTheApostrophe) {
  // The dictionary holds the ASCII apostrophe, so the first query is the plain match and the other
  // five differ from it in that one character.
  for (const char* query : {"сям'я", "сям’я", "сямʼя", "сямʹя", "сям`я", "сям´я"}) {
    const auto run = runMzl({"lookup", dict, query});
    EXPECT_EQ(run.status, 0) << query << ": " << run.err;
    EXPECT_EQ(run.out, "семья\n\n") << query;
  }
}

TEST_F(LookupCommand, QueryIsLowerCasedAndLosesItsSpaces) {
  EXPECT_EQ(runMzl({"lookup", dict, "Д О М"}).out, "м. дом\nздание\n\n");
  EXPECT_EQ(runMzl({"lookup", dict, "ЎЗОР"}).status, 0);
}

TEST_F(LookupCommand, FromRussianListsEveryMatchingLine) {
  // The search runs over translations here. The deeper line "хата (сельский дом)" also holds the
  // word but adds no result of its own, and one blank line closes the whole list, not each match.
  const auto run = runMzl({"lookup", "--from", "ru", dict, "дом"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "дом -- м. дом\nхата -- изба, дом\n\n");
}

TEST_F(LookupCommand, NothingFoundExitsWith1) {
  auto run = runMzl({"lookup", dict, "кот"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Слова не знойдзена\n");
  run = runMzl({"lookup", "--from=ru", dict, "кот"});
  EXPECT_EQ(run.status, 1);
  // The list from Russian is closed by its blank line even when it is empty, so the message ends
  // in two newlines here and in one above.
  EXPECT_EQ(run.out, "Слова не знойдзена\n\n");
  // An empty query does nothing at all.
  run = runMzl({"lookup", dict, ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

TEST_F(LookupCommand, Cp1251PrintsTheExactBytes) {
  auto run = runMzl({"lookup", "--cp1251", dict, "ўзор"});
  EXPECT_EQ(run.status, 0);
  // Byte 0x98 has no character in CP1251, so it is appended raw after the converted text.
  EXPECT_EQ(run.out, cp("узор ") + "\x98\n\n");
  // In UTF-8 the byte without a character is U+0098.
  EXPECT_EQ(runMzl({"lookup", dict, "ўзор"}).out, "узор \u0098\n\n");
  run = runMzl({"lookup", "--cp1251", "--from", "ru", dict, "кот"});
  // The program's texts are held in CP1251, so they compare directly here and need cp1251ToUtf8
  // when the output is UTF-8.
  EXPECT_EQ(run.out, std::string(texts::kNotFound) + "\n\n");
}

TEST_F(LookupCommand, ControlBytesArePrintedEscapedOnOneLine) {
  // The literal is split after \x1B because a hex escape takes every hex digit that follows, and
  // the "cb" of the text would join it. The lone \r and \n are part of the line and do not end it.
  const std::string stored = storedLines({"esc",
                                          framed("a\x1B"
                                                 "cb\rc\nd\te\x7F f\\g"),
                                          "[m2][t]\x01[/t]", ""});
  // A control byte becomes \x and two upper-case digits, and a backslash is doubled so that it
  // cannot be mistaken for the start of an escape. The result is plain ASCII, hence the same in
  // both encodings.
  const std::string escaped = "a\\x1Bcb\\x0Dc\\x0Ad\\x09e\\x7F f\\\\g\n\\x01\n\n";
  const std::string path = dir.write("esc.mzl", stored);
  EXPECT_EQ(runMzl({"lookup", path, "esc"}).out, escaped);
  EXPECT_EQ(runMzl({"lookup", "--cp1251", path, "esc"}).out, escaped);
  EXPECT_EQ(runMzl({"lookup", "--from", "ru", path, "f"}).out,
            "esc -- a\\x1Bcb\\x0Dc\\x0Ad\\x09e\\x7F f\\\\g\n\n");
}

TEST_F(LookupCommand, ErrorsGiveTheProgramsTextAndExit2) {
  const std::string missing = (dir.path() / "missing.mzl").string();
  auto run = runMzl({"lookup", missing, "дом"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mzl: " + missing + ": File not found\n");
  run = runMzl({"lookup", "", "дом"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: : File not found\n");
}

TEST_F(LookupCommand, LinesBeforeAFailureArePrintedFirst) {
  // The results list holds as many lines as the program's; past that the look-up fails.
  std::string stored = storedLines({"а"});
  const std::string line = storedLines({framed("х")});
  // One card gets one line more than the list can hold, so the failure comes inside the card and
  // the output below has no closing blank line.
  for (std::size_t i = 0; i < ResultsList::kCapacityLines + 1; ++i) stored += line;
  stored += "\r\n";
  const auto run = runMzl({"lookup", dir.write("big.mzl", stored), "а"});
  EXPECT_EQ(run.status, 2);
  std::string expected;
  for (std::size_t i = 0; i < ResultsList::kCapacityLines; ++i) expected += "х\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "mzl: " + cp1251ToUtf8(texts::kResultsFull) + "\n");
}

TEST_F(LookupCommand, TheHelpGivesTheLimitsOfTheList) {
  const auto run = runMzl({"lookup", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(
      run.out.find("200000\nlines or 64 MiB of text in all, a single line of more than 64 MiB"),
      std::string::npos)
      << run.out;
  // Ties the figures in the help to the constants: changing a capacity stops the build here until
  // the text searched for above is looked at too.
  static_assert(ResultsList::kCapacityLines == 200'000 &&
                ResultsList::kCapacityBytes == std::size_t{64} << 20);
}

TEST_F(LookupCommand, QueriesThatAreNotCp1251TextAreUsageErrors) {
  // The byte 0xFF cannot occur in UTF-8, so decoding fails. The query further down decodes well
  // but has a character outside CP1251, which gets a message of its own.
  auto run = runMzl({"lookup", dict, "\xFF"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "mzl lookup: QUERY is not valid UTF-8\n"
            "usage: mzl lookup [--from be|ru] [--cp1251] DICT QUERY\n"
            "Try 'mzl lookup --help'.\n");
  run = runMzl({"lookup", dict, "дом\u65E5"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("QUERY holds U+65E5, which is not in CP1251"), std::string::npos);
}

TEST_F(LookupCommand, DoubleDashEndsTheOptions) {
  // Before "--" the word -x is taken as an option and refused. After it the same word is a query
  // that finds nothing.
  EXPECT_EQ(runMzl({"lookup", dict, "-x"}).status, 2);
  EXPECT_EQ(runMzl({"lookup", "--", dict, "-x"}).out, "Слова не знойдзена\n");
  // Options may also follow the operands.
  EXPECT_EQ(runMzl({"lookup", dict, "дом", "--from", "ru"}).out,
            "дом -- м. дом\nхата -- изба, дом\n\n");
}

}  // namespace
}  // namespace kardyl
