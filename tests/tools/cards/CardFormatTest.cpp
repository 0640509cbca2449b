// Storing card lines: the byte shift, and the bytes whose stored form the reader would take for a
// line end or the end of the data.
#include <gtest/gtest.h>

#include <string>

#include "files/Error.h"
#include "tools/cards/CardFormat.h"

namespace kardyl::cards {
namespace {

TEST(CardFormat, StoresEveryByteShiftedAndEndsTheLine) {
  std::string out = "x";
  appendStoredLine(out, std::string("a\xE0\x05\x0D\xFF", 5));
  // Each byte less 251, modulo 256: 0x05 is stored as an LF, which ends no line, and a plain CR
  // as 0x12.
  EXPECT_EQ(out, std::string("x\x66\xE5\x0A\x12\x04\r\n", 8));
}

TEST(CardFormat, RefusesWhatWouldBeReadAsALineEndOrTheEnd) {
  std::string out = "kept";
  const auto lineEnd = tryAppendStored(out,
                                       "ab\x08"
                                       "c");
  ASSERT_TRUE(lineEnd.has_value());
  EXPECT_EQ(lineEnd->at, 2u);
  EXPECT_EQ(lineEnd->why, Unstorable::AsLineEnd);
  const auto end = tryAppendStored(out, "\x15");
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->at, 0u);
  EXPECT_EQ(end->why, Unstorable::AsEndOfData);
  EXPECT_THROW(appendStoredLine(out, "a\x15"), Error);
  EXPECT_EQ(out, "kept");  // nothing of a refused line is left behind
}

TEST(CardFormat, FramingKeepsSevenCharactersAndIndentsInside) {
  std::string out;
  appendFramedLine(out, 12, "x", 4);
  EXPECT_EQ(out, "[m9][t]    x[/t]");
  EXPECT_EQ(framedLine(0, ""), "[m1][t][/t]");
}

TEST(CardFormat, UnframingGivesBackWhatWasFramed) {
  for (const std::string_view body : {"", "x", "дом (хата)", "[p]ж.[/p] изба"}) {
    std::string line;
    appendFramedLine(line, 3, body, 2);
    EXPECT_EQ(unframedLine(line), "  " + std::string(body));
    EXPECT_EQ(unframedLine(framedLine(12, body)), body);
  }
  for (const std::string_view notFramed :
       {"", "[m1][t]", "[m0][t]x[/t]", "[m1]x[/t]", "[m1][t]x[/p]", "x[m1][t]x[/t]"})
    EXPECT_THROW(unframedLine(notFramed), Error) << notFramed;
}

}  // namespace
}  // namespace kardyl::cards
