#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tools/apertium/Cards.h"

namespace kardyl::apertium {
namespace {

using testing::cp;

struct Spelling {
  const char* name;
  const char* lemma;                // UTF-8, as the lexicon spells it
  std::optional<const char*> want;  // UTF-8; none when the lemma is left out
  friend void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }
};

class Headword : public ::testing::TestWithParam<Spelling> {};

TEST_P(Headword, IsWhatAUserTypes) {
  const auto got = headwordFor(GetParam().lemma);
  if (!GetParam().want) {
    EXPECT_FALSE(got.has_value()) << *got;
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, cp(*GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Lemmas, Headword,
    ::testing::Values(Spelling{"plain", "хата", "хата"}, Spelling{"capitals", "БДУ", "бду"},
                      Spelling{"belarusian_letters", "Ўзыходжанне", "ўзыходжанне"},
                      Spelling{"sense_number", "заслон²", "заслон"},
                      Spelling{"several_words", "Рэч# Паспалітая", "рэчпаспалітая"},
                      Spelling{"phrase", "пасля таго, як", "паслятаго,як"},
                      Spelling{"apostrophe", "вар'яцець", "вар'яцець"},
                      Spelling{"not_in_cp1251", "ŭ", std::nullopt},
                      Spelling{"nothing_left", "# ¹", std::nullopt},
                      Spelling{"control_byte", "a\x15", std::nullopt},
                      Spelling{"broken_utf8", "\xD0", std::nullopt}),
    testing::CaseName{});

class Translation : public ::testing::TestWithParam<Spelling> {};

TEST_P(Translation, IsFoundByAQueryInLowerCase) {
  const auto got = translationFor(GetParam().lemma);
  if (!GetParam().want) {
    EXPECT_FALSE(got.has_value()) << *got;
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, cp(*GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(
    Lemmas, Translation,
    ::testing::Values(Spelling{"plain", "дом", "дом"},
                      Spelling{"several_words", "сойти# с# ума", "сойти с ума"},
                      Spelling{"spaces", "  после  того, как ", "после того, как"},
                      Spelling{"proper_name", "Речь# Посполитая", "речь посполитая"},
                      Spelling{"sense_number", "везти¹", "везти"}, Spelling{"yo", "Ёлка", "ёлка"},
                      Spelling{"bracket_reads_as_tag", "[", std::nullopt},
                      Spelling{"not_in_cp1251", "☕", std::nullopt},
                      Spelling{"empty", "", std::nullopt}, Spelling{"only_mark", "#", std::nullopt},
                      Spelling{"line_feed", "a\nb", std::nullopt}),
    testing::CaseName{});

TEST(FramedLine, KeepsSevenCharactersOfFraming) {
  EXPECT_EQ(framedLine(1, "x"), "[m1][t]x[/t]");
  EXPECT_EQ(framedLine(3, "x"), "[m3][t]x[/t]");
  EXPECT_EQ(framedLine(9, "x"), "[m9][t]x[/t]");
  EXPECT_EQ(framedLine(12, "x"), "[m9][t]x[/t]");
}

LemmaPair pair(const char* source, const char* target, const char* tag) {
  return {source, target, tag, tag};
}

TEST(CardCollector, OrdersLinesByPartOfSpeechThenText) {
  CardCollector cards;
  cards.add(pair("калі", "когда", "<cnjsub>"));
  cards.add(pair("калі", "если", "<cnjsub>"));
  cards.add(pair("калі", "когда", "<adv>"));
  cards.add(pair("калі", "когда", "<cnjsub>"));  // again: one line is enough
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].headword, cp("калі"));
  EXPECT_EQ(out[0].lines, (std::vector<std::string>{cp("[m1][t][p]прысл.[/p] когда[/t]"),
                                                    cp("[m2][t][p]злуч.[/p] если[/t]"),
                                                    cp("[m3][t][p]злуч.[/p] когда[/t]")}));
  EXPECT_EQ(cards.counts().pairsUsed, 4u);
}

TEST(CardCollector, MergesSpellingsOfOneHeadword) {
  CardCollector cards;
  cards.add(pair("Брэст", "Брест", "<np>"));
  cards.add(pair("брэст", "брест", "<np>"));
  cards.add(pair("заслон¹", "заслон", "<n>"));
  cards.add(pair("заслон²", "скамья", "<n>"));
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].headword, cp("брэст"));
  EXPECT_EQ(out[0].lines, (std::vector<std::string>{cp("[m1][t][p]уласн.[/p] брест[/t]")}));
  EXPECT_EQ(out[1].headword, cp("заслон"));
  EXPECT_EQ(out[1].lines.size(), 2u);
}

TEST(CardCollector, SortsCardsByHeadwordBytes) {
  CardCollector cards;
  for (const char* word : {"ўзор", "яблык", "ёлка", "аб", "ігла", "Ява"})
    cards.add(pair(word, "x", "<n>"));
  std::vector<std::string> order;
  for (const auto& card : cards.takeCards()) order.push_back(card.headword);
  // CP1251 keeps ў, ё and і below а.
  EXPECT_EQ(order, (std::vector<std::string>{cp("ўзор"), cp("ігла"), cp("ёлка"), cp("аб"),
                                             cp("яблык"), cp("ява")}));
}

TEST(CardCollector, LeavesOutPunctuationAndWhatCp1251CannotHold) {
  CardCollector cards;
  cards.add(pair(".", ".", "<sent>"));
  cards.add(pair("x", "y", "<unknown>"));
  cards.add(pair("ŭ", "у", "<n>"));
  cards.add(pair("у", "☕", "<n>"));
  EXPECT_TRUE(cards.takeCards().empty());
  EXPECT_EQ(cards.counts().noPartOfSpeech, 2u);
  EXPECT_EQ(cards.counts().notInCodePage, 2u);
  EXPECT_EQ(cards.counts().pairsUsed, 0u);
}

TEST(StoredDictionary, ShiftsEveryLineAndEndsEveryCard) {
  const std::vector<Card> cards{{cp("дом"), {cp("[m1][t]дом[/t]"), cp("[m2][t]хата[/t]")}},
                                {cp("сок"), {cp("[m1][t]сок[/t]")}}};
  EXPECT_EQ(storedDictionary(cards),
            testing::storedLines(
                {"дом", "[m1][t]дом[/t]", "[m2][t]хата[/t]", "", "сок", "[m1][t]сок[/t]", ""}));
}

}  // namespace
}  // namespace kardyl::apertium
