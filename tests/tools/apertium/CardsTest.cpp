#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "lookup/DictionaryLine.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/FormGrammar.h"
#include "tools/apertium/PartOfSpeech.h"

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

LemmaPair pair(const char* source, const char* target, const char* tag, const char* detail = "") {
  return {source, target, tag, tag, detail, detail};
}

// An analysis of an inflected form as the analyser gives it: the form, the lemma and its tags.
LemmaPair analysis(const char* form, const char* lemma, const char* tag, const char* detail) {
  return {form, lemma, "", tag, "", detail};
}

std::vector<std::string> headwords(const std::vector<Card>& cards) {
  std::vector<std::string> out;
  for (const auto& card : cards) out.push_back(card.headword);
  return out;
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
  EXPECT_EQ(out[0].lines, (std::vector<std::string>{cp("[m1][t]когда [p](прысл.)[/p][/t]"),
                                                    cp("[m2][t]если [p](злуч.)[/p][/t]"),
                                                    cp("[m3][t]когда [p](злуч.)[/p][/t]")}));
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
  EXPECT_EQ(out[0].lines, (std::vector<std::string>{cp("[m1][t]брест [p](уласн.)[/p][/t]")}));
  EXPECT_EQ(out[1].headword, cp("заслон"));
  EXPECT_EQ(out[1].lines.size(), 2u);
}

TEST(CardCollector, SortsCardsByHeadwordBytes) {
  CardCollector cards;
  for (const char* word : {"ўзор", "яблык", "ёлка", "аб", "ігла", "Ява"})
    cards.add(pair(word, "x", "<n>"));
  // CP1251 keeps ў, ё and і below а.
  EXPECT_EQ(headwords(cards.takeCards()),
            (std::vector<std::string>{cp("ўзор"), cp("ігла"), cp("ёлка"), cp("аб"), cp("яблык"),
                                      cp("ява")}));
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

struct Labelled {
  const char* name;
  const char* tag;
  const char* detail;
  std::optional<const char*> label;  // UTF-8
};

class Label : public ::testing::TestWithParam<Labelled> {};

TEST_P(Label, ShowsWhatAPrintedDictionaryShows) {
  const auto got = lineLabel(GetParam().tag, GetParam().detail);
  if (!GetParam().label) {
    EXPECT_FALSE(got.has_value());
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(std::string(*got), cp(*GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Label,
    ::testing::Values(Labelled{"masculine", "<n>", "<m><nn>", "м."},
                      Labelled{"feminine", "<n>", "<f><aa>", "ж."},
                      Labelled{"neuter", "<n>", "<nt><nn><sg>", "н."},
                      Labelled{"any_gender", "<n>", "<mfn><nn>", "наз."},
                      Labelled{"no_gender", "<n>", "", "наз."},
                      Labelled{"imperfective", "<vblex>", "<impf>", "незак."},
                      Labelled{"perfective", "<vblex>", "<perf><tv>", "зак."},
                      Labelled{"both_aspects", "<vblex>", "<dual>", "зак. і незак."},
                      Labelled{"verb_without_aspect", "<vbmod>", "", "дзеясл."},
                      Labelled{"proper_name_keeps_its_kind", "<np>", "<top><f>", "уласн."},
                      Labelled{"adjective", "<adj>", "<sint>", "прым."},
                      Labelled{"preposition", "<pr>", "", "прыназ."},
                      Labelled{"punctuation", "<sent>", "", std::nullopt}),
    testing::CaseName{});

// The search from Russian must meet every word of a translation before the label and before
// anything that merely contains it.
struct Laid {
  const char* name;
  const char* russian;
  const char* label;
  const char* body;
};

class LemmaLine : public ::testing::TestWithParam<Laid> {};

TEST_P(LemmaLine, PutsTheRussianWordsWhereTheSearchFindsThem) {
  const std::string body = lemmaLineBody(cp(GetParam().russian), cp(GetParam().label));
  EXPECT_EQ(body, cp(GetParam().body));
  const std::string line = framedLine(1, body);
  const std::string russian = cp(GetParam().russian);
  for (std::size_t from = 0; from < russian.size();) {
    const std::size_t end = std::min(russian.find(' ', from), russian.size());
    const std::string word = russian.substr(from, end - from);
    EXPECT_TRUE(foundFromRussian(line, word)) << cp1251ToUtf8(word);
    from = end + 1;
  }
  EXPECT_FALSE(foundFromRussian(line, cp(GetParam().label).substr(0, 1)));
}

INSTANTIATE_TEST_SUITE_P(Lines, LemmaLine,
                         ::testing::Values(
                             // "на" stood inside "прыназ." when the label came first
                             Laid{"inside_the_label", "на", "прыназ.", "на [p](прыназ.)[/p]"},
                             Laid{"gender_letter", "ж", "часц.", "ж [p](часц.)[/p]"},
                             Laid{"several_words", "после того как", "злуч.",
                                  "после того как [p](злуч.)[/p]"},
                             Laid{"letter_inside_an_earlier_word", "сойти с ума", "зак.",
                                  "[с][/с]сойти с ума [p](зак.)[/p]"},
                             Laid{"letter_found_at_once", "с ума", "зак.", "с ума [p](зак.)[/p]"}),
                         testing::CaseName{});

TEST(LemmaLine, HiddenKeysVanishFromTheShownLine) {
  EXPECT_EQ(cleanTranslationLine(framedLine(1, lemmaLineBody(cp("сойти с ума"), cp("зак.")))),
            cp("сойти с ума (зак.)"));
}

TEST(FoundFromRussian, FollowsTheSearchsRules) {
  const std::string line = cp("[m1][t]домик, дом (дом)[/t]");
  EXPECT_FALSE(foundFromRussian(line, cp("дом")));  // only the first occurrence counts
  EXPECT_TRUE(foundFromRussian(line, cp("домик")));
  EXPECT_FALSE(foundFromRussian(cp("[m1][t](хата) дом[/t]"), cp("дом")));
  EXPECT_TRUE(foundFromRussian(cp("[m1][t]дом[/t]"), cp("дом")));
  EXPECT_FALSE(foundFromRussian(line, ""));
}

struct Analysed {
  const char* name;
  const char* tag;
  const char* detail;
  const char* grammar;  // UTF-8
};

class Grammar : public ::testing::TestWithParam<Analysed> {};

TEST_P(Grammar, InShortBelarusianWords) {
  EXPECT_EQ(formGrammar(GetParam().tag, GetParam().detail), cp(GetParam().grammar));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Grammar,
    ::testing::Values(Analysed{"noun_genitive", "<n>", "<f><nn><sg><gen>", "р. адз."},
                      Analysed{"noun_plural", "<n>", "<f><nn><pl><nom>", "н. мн."},
                      Analysed{"noun_locative", "<n>", "<m><nn><sg><loc>", "м. адз."},
                      Analysed{"adjective", "<adj>", "<m><an><sg><gen>", "р. адз. муж."},
                      Analysed{"past", "<vblex>", "<impf><past><m><sg>", "прош. адз. муж."},
                      Analysed{"present", "<vblex>", "<impf><pres><p3><pl>", "цяп. 3 ас. мн."},
                      Analysed{"future", "<vblex>", "<perf><fut><p1><sg>", "буд. 1 ас. адз."},
                      Analysed{"infinitive", "<vblex>", "<perf><inf>", "інф."},
                      Analysed{"imperative", "<vblex>", "<perf><imp><p2><pl>", "заг. 2 ас. мн."},
                      Analysed{"participle", "<vblex>", "<perf><pp><pasv><f><an><sg><ins>",
                               "дзеепрым. т. адз. жан."},
                      Analysed{"gerund", "<vblex>", "<impf><pprs><adv>", "дзеепрысл."},
                      Analysed{"nothing_to_say", "<pr>", "", ""}),
    testing::CaseName{});

// хата: дом, изба (noun); калі: когда (adverb), если (conjunction); мой: мой (determiner);
// мыць: мыть (verb), whose imperative is also мой
CardCollector lemmasForForms() {
  CardCollector cards;
  cards.add(pair("хата", "дом", "<n>", "<f><nn>"));
  cards.add(pair("хата", "изба", "<n>", "<f><nn>"));
  cards.add(pair("калі", "когда", "<adv>"));
  cards.add(pair("калі", "если", "<cnjsub>"));
  cards.add(pair("мыць", "мыть", "<vblex>", "<impf>"));
  cards.add(pair("мой", "мой", "<det>", "<pos>"));
  return cards;
}

TEST(FormCards, OneLinePerLemmaWithEveryAnalysis) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><nn><sg><gen>"));
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><nn><pl><nom>"));
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><aa><pl><nom>"));  // says nothing new
  const auto out = cards.takeCards();
  ASSERT_EQ(headwords(out),
            (std::vector<std::string>{cp("калі"), cp("мой"), cp("мыць"), cp("хата"), cp("хаты")}));
  EXPECT_EQ(out[4].lines,
            std::vector<std::string>{cp("[m1][t](хата, р. адз.; н. мн.) дом, изба[/t]")});
  EXPECT_EQ(cards.counts().formsUsed, 3u);
}

TEST(FormCards, TakeOnlyTheTranslationsOfTheirPartOfSpeech) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("Калі", "калі", "<cnjsub>", ""));  // capitals as the analyser has them
  cards.addForm(analysis("калi", "калі", "<pr>", ""));      // no card of that part of speech
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].headword, cp("калі"));
  EXPECT_EQ(out[0].lines.size(), 2u) << "a form equal to its lemma adds nothing";
  EXPECT_EQ(cards.counts().formsWithoutCard, 1u);
}

TEST(FormCards, LeaveALemmasOwnLinesFirst) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("мой", "мыць", "<vblex>", "<impf><imp><p2><sg>"));
  cards.addForm(analysis("мой", "мой", "<det>", "<pos><m><sg><nom>"));  // itself: nothing new
  cards.addForm(analysis("мой", "мой", "<prn>", "<pos><m><sg><nom>"));  // no pronoun card
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].headword, cp("мой"));
  EXPECT_EQ(out[1].lines,
            (std::vector<std::string>{cp("[m1][t]мой [p](азнач.)[/p][/t]"),
                                      cp("[m2][t](мыць, заг. 2 ас. адз.) мыть[/t]")}));
}

TEST(FormCards, KeepEveryRussianWordBehindTheParenthesis) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("хатай", "хата", "<n>", "<f><nn><sg><ins>"));
  cards.addForm(analysis("маёй", "мой", "<det>", "<pos><f><sg><ins>"));
  for (const auto& card : cards.takeCards()) {
    for (const auto& line : card.lines) {
      if (line.find('(') != 7) continue;  // a lemma's line
      for (const char* word : {"дом", "изба", "мой", "хата"})
        EXPECT_FALSE(foundFromRussian(line, cp(word))) << cp1251ToUtf8(line);
    }
  }
}

TEST(LemmaPairs, ReadTheOtherWayRound) {
  const LemmaPair pair{"изба", "хата", "<n>", "<n>", "<f><nn>", "<f><aa>"};
  const LemmaPair back = inverted(pair);
  EXPECT_EQ(back.source, "хата");
  EXPECT_EQ(back.target, "изба");
  EXPECT_EQ(back.sourceDetail, "<f><aa>");
  EXPECT_EQ(back.targetDetail, "<f><nn>");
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
