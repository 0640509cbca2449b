// Cards as the program needs them: merged head-words, framing, the empty line after each card.
#include <gtest/gtest.h>

#include "files/Cp1251.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/cards/CardFormat.h"
#include "tools/import/CardWriter.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {
namespace {

// CardWriter is given CP1251 bytes, while the literals here are UTF-8.
std::string cp(const char* utf8) {
  return utf8ToCp1251(utf8).text;
}

// write() hands the output over in pieces. Each is appended at once, so no view is kept after the
// callback returns, and the whole is made readable at the end.
std::string written(CardWriter& cards) {
  std::string stored;
  cards.write([&](std::string_view b) { stored += b; });
  return testing::readable(stored);
}

TEST(CardWriter, MergesHeadwordsInSourceOrder) {
  CardWriter cards;
  EXPECT_TRUE(cards.add(cp("Хата"), {{1, cp("изба")}}));
  EXPECT_TRUE(cards.add(cp("дом"), {{1, cp("дом")}}));
  // Case and spaces do not count when head-words are compared, so this joins the card of Хата and
  // its lines land before дом, although it was added later.
  EXPECT_TRUE(cards.add(cp("ха та"), {{2, cp("хата (second)")}, {3, cp("deeper")}}));
  EXPECT_EQ(written(cards),
            "хата\n"
            "[m1][t]изба[/t]\n"
            "[m2][t]  хата (second)[/t]\n"
            "[m3][t]    deeper[/t]\n"
            "\n"
            "дом\n"
            "[m1][t]дом[/t]\n"
            "\n");
  EXPECT_EQ(cards.counts().cards, 2u);
  EXPECT_EQ(cards.counts().entries, 3u);
  // One line from each of the first two entries and two from the third. The entry count stays at 3
  // although two of them share a card.
  EXPECT_EQ(cards.counts().lines, 4u);
}

TEST(CardWriter, FirstLineOfACardHoldsM1AndEmptyLinesGo) {
  CardWriter cards;
  // The blank line goes first, so text becomes the card's opening line and drops from level 4 to
  // 1. Level 0 is raised to 1 and level 12 lowered to 9, whose indent is two spaces for each level
  // above the first: 16.
  EXPECT_TRUE(cards.add("word", {{1, "  "}, {4, " text "}, {0, "low"}, {12, "high"}}));
  EXPECT_EQ(written(cards),
            "word\n[m1][t]text[/t]\n[m1][t]low[/t]\n[m9][t]                high[/t]\n\n");
}

TEST(CardWriter, SkipsEntriesWithoutHeadwordOrText) {
  CardWriter cards;
  EXPECT_FALSE(cards.add("  ", {{1, "text"}}));
  EXPECT_FALSE(cards.add("word", {{1, " "}}));
  EXPECT_FALSE(cards.add("word", {}));
  // Each refused add counts as skipped, whether the head-word is blank, the lines are blank or
  // there are none.
  EXPECT_EQ(cards.counts().skipped, 3u);
  EXPECT_EQ(cards.counts().cards, 0u);
}

TEST(CardWriter, WritesLinesOfAnyLength) {
  // The program reads lines of any length: a long head-word and line are written whole.
  CardWriter cards("big.txt", true);
  const std::string headword((9 << 20), 'a');
  const std::string text((9 << 20), 'b');
  EXPECT_TRUE(cards.add(headword, {{1, text}}));
  EXPECT_EQ(written(cards), headword + "\n[m1][t]" + text + "[/t]\n\n");
}

TEST(CardWriter, PlainTextCannotOpenATag) {
  std::string text;
  appendPlainText(text, "a [1] b");
  EXPECT_EQ(text, "a (1) b");
  // The literal is split because c is a hex digit and would be read as part of the escape before
  // it. The two escaped bytes are a no-break space, which the key drops like a plain one.
  EXPECT_EQ(cards::headwordKey(cp("Ў Б\xC2\xA0"
                                  "c")),
            cp("ўбc"));
}

TEST(CardWriter, ManyCardsComeOutInFirstAppearanceOrder) {
  CardWriter cards;
  // The three lines of a word arrive 2000 adds apart, so each has to find its way back to an
  // existing card.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 2000; ++i)
      cards.add("w" + std::to_string(i), {{1, "line " + std::to_string(round)}});
  const std::string text = written(cards);
  EXPECT_EQ(cards.counts().cards, 2000u);
  EXPECT_TRUE(
      text.starts_with("w0\n[m1][t]line 0[/t]\n[m1][t]line 1[/t]\n[m1][t]line 2[/t]\n\nw1\n"));
  // Sorted by name, w999 would come last; ending with w1999 shows the order of first appearance.
  EXPECT_TRUE(text.ends_with("w1999\n[m1][t]line 0[/t]\n[m1][t]line 1[/t]\n[m1][t]line 2[/t]\n\n"));
}

}  // namespace
}  // namespace kardyl::import
