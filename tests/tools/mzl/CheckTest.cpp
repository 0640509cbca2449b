/*
 * Tests the dictionary checker at three levels: the findings it reports, the output and exit
 * status of the check command, and the search for the 0x1A byte that ends the data. Most
 * dictionaries are lists of lines that helpers encode and end with CR LF; raw bytes are added by
 * hand where a case needs a damaged file. A card is a head-word line, its translation lines and an
 * empty line. Tests of findings go through check(), which writes the bytes to a temporary file and
 * turns each finding into "line: text".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/TextFile.h"
#include "lookup/Encoding.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/mzl/DictionaryCheck.h"
#include "tools/mzl/EndMarker.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::framed;
using testing::storedLines;
using testing::TempDir;

std::vector<std::string> check(const std::string& stored) {
  TempDir dir;
  std::vector<std::string> found;
  // The findings arrive one at a time through the callback, so the order of the list is the order
  // in which the checker reported them.
  mzl::checkDictionary(dir.write("d.mzl", stored), [&](const mzl::Finding& f) {
    found.push_back(std::to_string(f.line) + ": " + f.text);
  });
  return found;
}

// An empty list of findings means the dictionary must pass without a message.
struct CheckCase {
  const char* name;
  std::string stored;
  std::vector<std::string> findings;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class CheckFindings : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFindings, OneMessagePerProblemInLineOrder) {
  // The whole list is compared, so an extra message, a missing one or a changed order fails the
  // case.
  EXPECT_EQ(check(GetParam().stored), GetParam().findings);
}

// The tags alone take 11 bytes, so a line needs at least one byte of text to be longer than the
// limit.
const std::string kShort = "[m2][t]ab[/t]";  // 13 bytes: long enough

INSTANTIATE_TEST_SUITE_P(
    Dictionaries, CheckFindings,
    ::testing::Values(
        CheckCase{"clean",
                  storedLines({"дом", framed("house"), "[m2][t]home[/t]", "", "кот", framed("c"),
                               kShort, ""}),
                  {}},
        CheckCase{"empty file", "", {}},
        CheckCase{"empty line at the start",
                  storedLines({"", "дом", framed("house"), ""}),
                  {"1: empty line at the start of the file"}},
        CheckCase{"two empty lines in a row",
                  storedLines({"дом", framed("house"), "", "", "кот", framed("cat"), ""}),
                  {"4: second empty line in a row"}},
        CheckCase{"card without translation lines",
                  storedLines({"дом", "", "кот", framed("cat"), ""}),
                  {"1: card 'дом' has no translation lines"}},
        CheckCase{"first translation line without [m1]",
                  storedLines({"дом", "[m2][t]house[/t]", ""}),
                  {"2: first translation line has no [m1]: searches from Russian skip the card"}},
        CheckCase{"head-word with a space",
                  storedLines({"два словы", framed("x"), ""}),
                  {"1: head-word 'два словы' holds a space: queries lose their spaces"}},
        CheckCase{"head-word with capital letters, Cyrillic and Belarusian",
                  storedLines({"Дом", framed("x"), "", "\u040E\u0406\u0401", framed("y"), "", "abC",
                               framed("z"), ""}),
                  {"1: head-word 'Дом' has capital letters: queries are lower case",
                   "4: head-word 'ЎІЁ' has capital letters: queries are lower case",
                   "7: head-word 'abC' has capital letters: queries are lower case"}},
        CheckCase{
            "head-word used twice",
            storedLines({"дом", framed("x"), "", "кот", framed("y"), "", "дом", framed("z"), ""}),
            {"7: head-word 'дом' already heads the card at line 1: this card is never shown"}},
        CheckCase{"second card of a head-word, right after its first, for the search from Russian",
                  storedLines({"дом", framed("x"), "", "дом", framed("y"), "", "кот", framed("z"),
                               "", "дом", framed("w"), ""}),
                  {"10: head-word 'дом' already heads the card at line 1: this card is never "
                   "shown"}},
        CheckCase{"no final empty line",
                  storedLines({"дом", framed("house")}),
                  {"2: no final empty line: the last card is not ended"}},
        CheckCase{"last line without a line end",
                  storedLines({"дом"}) + encodeBytes(framed("house")),
                  {"2: no final empty line: the last card is not ended"}},
        CheckCase{"head-word at the very end",
                  storedLines({"дом", framed("house"), "", "кот"}),
                  {"4: card 'кот' has no translation lines",
                   "4: no final empty line: the last card is not ended"}},
        CheckCase{"translation lines of 11 bytes or fewer",
                  storedLines({"дом", "[m1][t]x[/t", "[m2][t][/t]", "[m3][t]x[/t]", ""}),
                  {"2: translation line of 11 bytes shows as an empty line (11 bytes or fewer)",
                   "3: translation line of 11 bytes shows as an empty line (11 bytes or fewer)"}},
        CheckCase{
            "missing empty line between cards",
            storedLines({"дом", framed("house"), "[m2][t]home[/t]", "кот", framed("cat"), ""}),
            {"4: no empty line before head-word 'кот': it is read as a line of the card "
             "above"}},
        CheckCase{"a second [m1] line after a tagged line is not a new card",
                  storedLines({"дом", framed("house"), "[m2][t]home[/t]", framed("again"), ""}),
                  {}},
        CheckCase{
            "lone lf inside a line",
            storedLines({"дом"}) + encodeBytes(framed("a")) + "\n" + encodeBytes("b") + "\r\n\r\n",
            {"2: lone LF inside the line: only CR LF ends a line (LF-only line ends?)"}},
        CheckCase{"a byte that decodes to CR or LF",
                  storedLines({"дом", framed("a\rb"), "[m2][t]a\nb[/t]", ""}),
                  {"2: CR at column 9 once decoded (stored byte 0x12): 'mzl decode' cannot "
                   "write the line as text",
                   "3: LF at column 9 once decoded (stored byte 0x0F): 'mzl decode' cannot "
                   "write the line as text"}},
        CheckCase{"lf-only file",
                  encodeBytes(cp("дом")) + "\n" + encodeBytes(framed("house")) + "\n\n",
                  {"1: lone LF inside the line: only CR LF ends a line (LF-only line ends?)",
                   "1: card 'дом\x05[m1][t]house[/t]\x05\x05' has no "
                   "translation lines",
                   "1: no final empty line: the last card is not ended"}},
        CheckCase{"0x1a before the end",
                  storedLines({"дом", framed("house"), ""}) + "\x1A" +
                      storedLines({"кот", framed("cat"), ""}),
                  {"4: byte 0x1A at column 1 ends the data: the 23 bytes after it are never "
                   "read"}},
        CheckCase{"0x1a in a line",
                  storedLines({"дом"}) + encodeBytes("[m1][t]ho") + "\x1A" + "use[/t]\r\n\r\n",
                  {"2: translation line of 9 bytes shows as an empty line (11 bytes or fewer)",
                   "2: no final empty line: the last card is not ended",
                   "2: byte 0x1A at column 10 ends the data: the 11 bytes after it are never "
                   "read"}},
        CheckCase{"0x1a as the last byte is harmless",
                  storedLines({"дом", framed("house"), ""}) + "\x1A",
                  {}}),
    testing::CaseName());

TEST(Check, LongHeadWordsAreShortenedInMessages) {
  const std::string head(60, 'x');
  // Of the 60 letters the message keeps 40 and adds three dots; the line itself is valid apart
  // from the missing translations.
  EXPECT_EQ(check(storedLines({head, ""})),
            (std::vector<std::string>{"1: card '" + head.substr(0, 40) +
                                      "...' has no translation lines"}));
}

TEST(Check, LinesLongerThanTheReadersBufferAreCheckedToo) {
  // Two blocks of text force the reader to deliver the line in pieces, and both odd bytes lie past
  // the first block.
  std::string longLine(TextFile::kBlockBytes * 2, 'x');
  longLine[TextFile::kBlockBytes + 3] = '\n';
  // This CR is encoded, so it is no line end in the file and appears only after decoding, whereas
  // the LF above is stored raw.
  longLine[TextFile::kBlockBytes + 9] = static_cast<char>(encodeByte('\r'));
  // The "[m2]" in front shifts the text by 4 bytes: index kBlockBytes + 9 becomes kBlockBytes +
  // 13, which is column kBlockBytes + 14. The missing [m1] is reported last, after the bytes
  // inside the line.
  EXPECT_EQ(check(storedLines({"дом"}) + encodeBytes("[m2]") + longLine + "\r\n\r\n"),
            (std::vector<std::string>{
                "2: lone LF inside the line: only CR LF ends a line (LF-only line ends?)",
                "2: CR at column " + std::to_string(TextFile::kBlockBytes + 14) +
                    " once decoded (stored byte 0x12): 'mzl decode' cannot write the line as "
                    "text",
                "2: first translation line has no [m1]: searches from Russian skip the card"}));
  // The same length with [m1] and no odd bytes gives no findings, so a later piece of a long line
  // must not be judged as a line of its own.
  EXPECT_EQ(check(storedLines({"дом"}) + encodeBytes("[m1]") +
                  std::string(TextFile::kBlockBytes * 2, 'x') + "\r\n\r\n"),
            std::vector<std::string>{});
}

TEST(Check, CommandPrintsFileAndLineAndExitsByWhatItFound) {
  TempDir dir;
  // The second card has two [m1] lines, which still make one card: 2 cards and 7 lines, empty
  // lines included.
  const std::string clean =
      dir.write("clean.mzl",
                storedLines({"дом", framed("house"), "", "кот", framed("cat"), framed("tom"), ""}));
  auto run = testing::runMzl({"check", clean});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, clean + ": 2 cards, 7 lines, no problems\n");
  EXPECT_EQ(run.err, "");
  // A file of no bytes is a valid dictionary, so the missing final empty line is not reported for
  // it.
  const std::string empty = dir.write("empty.mzl", "");
  run = testing::runMzl({"check", empty});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, empty + ": 0 cards, 0 lines, no problems\n");

  const std::string bad = dir.write("bad.mzl", storedLines({"", "дом", framed("house")}));
  run = testing::runMzl({"check", bad});
  // Status 1 means that problems were found, as opposed to 2 for a file that could not be read.
  // The findings are the command's result, so they go to the normal output, and no summary line
  // follows them.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, bad + ":1: empty line at the start of the file\n" + bad +
                         ":3: no final empty line: the last card is not ended\n");
  EXPECT_EQ(run.err, "");

  const std::string missing = (dir.path() / "missing.mzl").string();
  run = testing::runMzl({"check", missing});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mzl: " + missing + ": File not found\n");
}

// Line and column count from 1. Zero can stand for "no marker" in the last field because a marker
// with nothing after it is not reported, so a reported one has at least one byte behind it.
struct MarkerCase {
  const char* name;
  std::string bytes;
  std::size_t line, column;
  std::uint64_t after;  // 0: no marker reported
  friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

class EndMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(EndMarkers, CountLinesAsTheReaderDoesAcrossBlocks) {
  const MarkerCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.write("d", c.bytes);
  // The small sizes make block boundaries fall between a CR and its LF and right before a marker,
  // where a line count kept per block would go wrong. The last size is larger than any of the
  // files, so it reads each in one block.
  for (const std::size_t block :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{1} << 20}) {
    const auto marker = mzl::findEndMarker(path, block);
    if (c.after == 0) {
      EXPECT_FALSE(marker) << c.name << " block " << block;
      continue;
    }
    // This has to stop the test, because the lines below read through the result.
    ASSERT_TRUE(marker) << c.name << " block " << block;
    EXPECT_EQ(marker->line, c.line) << c.name << " block " << block;
    EXPECT_EQ(marker->column, c.column) << c.name << " block " << block;
    EXPECT_EQ(marker->bytesAfter, c.after) << c.name << " block " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, EndMarkers,
                         ::testing::Values(MarkerCase{"none", "ab\r\ncd\r\n", 0, 0, 0},
                                           MarkerCase{"mid-line", "ab\r\ncd\x1Axy", 2, 3, 2},
                                           MarkerCase{"line start", "ab\r\n\x1Ax", 2, 1, 1},
                                           MarkerCase{"last byte", "ab\r\n\x1A", 0, 0, 0},
                                           MarkerCase{"first byte", "\x1A\x1A", 1, 1, 1},
                                           MarkerCase{"cr cr lf", "ab\r\r\n\x1Ax", 3, 1, 1},
                                           MarkerCase{"only one lf goes with a cr",
                                                      "ab\r\n\nc\x1Ax", 2, 3, 1},
                                           MarkerCase{"lone lf", "a\nb\x1Axyz", 1, 4, 3},
                                           MarkerCase{"cr right before", "ab\r\x1Ax", 2, 1, 1}),
                         testing::CaseName());

}  // namespace
}  // namespace kardyl
