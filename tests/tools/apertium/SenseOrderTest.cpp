// The order of a card's words (our own vocabulary's, then by the two lexicons' evidence, then
// by how common the word is), the false pairs left out, and the labels of compound stems: on
// small fixtures, and on the dictionary the build ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/Error.h"
#include "lookup/LookupRequest.h"
#include "tests/support/Dict.h"
#include "tests/tools/apertium/LookUp.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/Corrections.h"
#include "tools/apertium/Frequencies.h"

namespace kardyl::apertium {
namespace {

using testing::cp;

// A pair as a lexicon gives it, with the same tag and detail on both sides. A test that needs a
// pair of our own vocabulary sets fromSupplement on the result.
LemmaPair pair(const char* source, const char* target, const char* tag, const char* detail = "") {
  return {source, target, tag, tag, detail, detail};
}

// Reads the list from memory in place of a file; the Error that read throws on a bad line passes
// through to the test.
Frequencies frequenciesOf(const std::string& text) {
  std::istringstream in(text);
  return Frequencies::read(in);
}

Corrections correctionsOf(const std::string& text) {
  std::istringstream in(text);
  return Corrections::read(in);
}

// The words of the one card the collector holds, as UTF-8 lines without their framing.
std::vector<std::string> shown(CardCollector& cards) {
  // Takes the cards out of the collector and reads only the first; at() throws if there is none,
  // which fails the test.
  const std::vector<Card> taken = cards.takeCards();
  std::vector<std::string> out;
  for (const auto& line : taken.at(0).lines) {
    // Cuts [m2][t]собака[/t] down to its word. In [m1][t](м.)[/t], 15 bytes in Windows-1251, [t]
    // is found at 4, so the text starts at 7 and runs for 15 - 4 - 7 = 4 bytes, the last 4 of the
    // line being [/t].
    const std::size_t text = line.find("[t]") + 3;
    out.push_back(cp1251ToUtf8(line.substr(text, line.size() - 4 - text)));
  }
  return out;
}

// The lines of the card under `headword` (UTF-8), which must be there.
std::vector<std::string> linesOf(const std::vector<Card>& cards, const char* headword) {
  // A missing card is recorded as a failure and gives no lines, so the caller's comparison fails
  // as well and the remaining checks still run.
  const auto found = std::find_if(cards.begin(), cards.end(),
                                  [&](const Card& c) { return c.headword == cp(headword); });
  if (found == cards.end()) {
    ADD_FAILURE() << "no card " << headword;
    return {};
  }
  return found->lines;
}

// A phrase counts as its rarest word: сойти с ум has 40, 9000 and 100, so 40. One word outside the
// list brings the whole phrase to 0, the same answer as for an unlisted lemma. The heading and the
// blank line are passed over.
TEST(Frequencies, CountsLemmasAndThePhrasesRarestWord) {
  const Frequencies counts = frequenciesOf(
      "# lemma<TAB>count\n"
      "собака\t320\n"
      "пес\t20\n"
      "сойти\t40\n"
      "с\t9000\n"
      "ум\t100\n"
      "\n");
  EXPECT_EQ(counts.of(cp("собака")), 320u);
  EXPECT_EQ(counts.of(cp("пёс")), 20u) << "ё counts as е";
  EXPECT_EQ(counts.of(cp("кобель")), 0u);
  EXPECT_EQ(counts.of(cp("сойти с ума")), 0u) << "ума is no lemma of the list";
  EXPECT_EQ(counts.of(cp("сойти с ум")), 40u);
}

// The cases are a line with no tab, a count that is no number, an empty lemma, and digits followed
// by a letter. The comment line above each one is counted too, which makes the bad line the
// second.
TEST(Frequencies, RefusesALineWithoutACount) {
  for (const char* bad : {"собака\n", "собака\tмного\n", "\t5\n", "собака\t5x\n"}) {
    try {
      frequenciesOf(std::string("# head\n") + bad);
      FAIL() << bad;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "the frequency list holds an unreadable line: line 2") << bad;
    }
  }
}

// Spaces around the columns are dropped and the head-word's case is folded, so "  Вуха" answers
// for вуха. A pair has a direction: цень with облако is left out, облако with цень is not.
TEST(Corrections, NameThePairsToLeaveOut) {
  const Corrections corrections = correctionsOf(
      "# Belarusian | Russian | why\n"
      "цень | облако | цень is тень\n"
      "  Вуха|уха|the fish soup is юшка  \n");
  EXPECT_EQ(corrections.size(), 2u);
  EXPECT_TRUE(corrections.drops(cp("цень"), cp("облако")));
  EXPECT_TRUE(corrections.drops(cp("вуха"), cp("уха"))) << "the head-word as a user types it";
  EXPECT_FALSE(corrections.drops(cp("вуха"), cp("ухо")));
  EXPECT_FALSE(corrections.drops(cp("облако"), cp("цень")));
}

TEST(Corrections, RefuseALineWithoutItsReason) {
  for (const char* bad : {"цень | облако\n", "цень | облако |\n", "цень\n", " | облако | x\n"}) {
    try {
      correctionsOf(std::string("\n") + bad);
      FAIL() << bad;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "the corrections hold an unreadable line: line 2") << bad;
    }
  }
}

// The lexicons' evidence comes before frequency: брамнік's вратарь (the Belarusian-Russian
// lexicon's own word) stands before привратник (a Russian word the reverse lexicon renders by
// брамнік), though the corpus holds привратник more often.
TEST(SenseOrder, WordsBothLexiconsGiveThenTheForwardOnesThenTheReverseOnes) {
  CardCollector cards;
  cards.useFrequencies(
      frequenciesOf("собака\t320\nпес\t20\nкобель\t3\n"
                    "привратник\t7\nвратарь\t6\n"));
  // The last argument marks a pair from the reverse lexicon. собака comes from both and is shown
  // once, in front. пёс and кобель are the reverse lexicon's alone, so their counts decide, 20
  // against 3, whatever the order they were added in.
  cards.add(pair("сабака", "собака", "<n>", "<m><aa>"));
  cards.add(pair("сабака", "кобель", "<n>", "<m><aa>"), true);
  cards.add(pair("сабака", "собака", "<n>", "<m><aa>"), true);
  cards.add(pair("сабака", "пёс", "<n>", "<m><aa>"), true);
  EXPECT_EQ(shown(cards), (std::vector<std::string>{"(м.)", "собака", "пёс", "кобель"}));

  cards.add(pair("брамнік", "привратник", "<n>", "<m><aa>"), true);
  cards.add(pair("брамнік", "вратарь", "<n>", "<m><aa>"));
  EXPECT_EQ(shown(cards), (std::vector<std::string>{"(м.)", "вратарь", "привратник"}));
}

// Each word is added from both lexicons, so the evidence is equal and only the counts can part
// them. дядя has 19; дядька is listed with 0 and дядюшка is not listed, which also counts as 0.
// That tie falls to the bytes: the two differ first at ь and ю, and ь is the lower.
TEST(SenseOrder, OfWordsTheLexiconsRankAlikeTheCommonerFirstThenByteOrder) {
  CardCollector cards;
  cards.useFrequencies(frequenciesOf("дядя\t19\nдядька\t0\n"));
  for (const char* russian : {"дядюшка", "дядька", "дядя"}) {
    cards.add(pair("дзядзька", russian, "<n>", "<m><aa>"));
    cards.add(pair("дзядзька", russian, "<n>", "<m><aa>"), true);
  }
  EXPECT_EQ(shown(cards), (std::vector<std::string>{"(м.)", "дядя", "дядька", "дядюшка"}));
}

// гриб has everything else in its favour, both lexicons and 90 against 10, and is added first. The
// fromSupplement mark alone puts губа ahead of it.
TEST(SenseOrder, OurOwnVocabularyStillComesFirst) {
  CardCollector cards;
  cards.useFrequencies(frequenciesOf("гриб\t90\nгуба\t10\n"));
  cards.add(pair("губа", "гриб", "<n>", "<f><nn>"));
  cards.add(pair("губа", "гриб", "<n>", "<f><nn>"), true);
  LemmaPair lip = pair("губа", "губа", "<n>", "<f><nn>");
  lip.fromSupplement = true;
  cards.add(lip);
  EXPECT_EQ(shown(cards), (std::vector<std::string>{"(ж.)", "губа", "гриб"}));
}

// Two pairs are dropped and counted, вуха with уха and цень with облако. The third correction
// names цень with тень, but that pair carries fromSupplement, so it is kept and the count stays at
// 2.
TEST(Corrections, LeaveApertiumsFalsePairsOutButNeverOurOwn) {
  CardCollector cards;
  cards.useCorrections(
      correctionsOf("вуха | уха | the fish soup is юшка\n"
                    "цень | облако | цень is тень\n"
                    "цень | тень | a test of our own words\n"));
  cards.add(pair("вуха", "ухо", "<n>", "<nt><nn>"));
  cards.add(pair("вуха", "ухо", "<n>", "<nt><nn>"), true);
  cards.add(pair("вуха", "уха", "<n>", "<nt><nn>"), true);
  cards.add(pair("цень", "облако", "<n>", "<m><nn>"));
  LemmaPair shade = pair("цень", "тень", "<n>", "<m><nn>");
  shade.fromSupplement = true;
  cards.add(shade);
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].lines, (std::vector<std::string>{cp("[m1][t](н.)[/t]"), cp("[m2][t]ухо[/t]")}));
  EXPECT_EQ(out[1].lines, (std::vector<std::string>{cp("[m1][t](м.)[/t]"), cp("[m2][t]тень[/t]")}));
  EXPECT_EQ(cards.counts().pairsCorrected, 2u);
}

// A form with its lemma, for addForm: the form is the source, the lemma the target. Unlike in
// pair, the tags stand on the target side only and the source side is left empty.
LemmaPair analysis(const char* form, const char* lemma, const char* tag, const char* detail) {
  return {form, lemma, "", tag, "", detail};
}

// руска of руска-беларускі gets a card naming what it is; навукова of навукова-даследчы is an
// adverb's head-word too, whose card gives the same sense.
TEST(CompoundStems, AreLabelledAndLeftToAnAdverbOfTheSameSpelling) {
  CardCollector cards;
  cards.add(pair("рускі", "русский", "<adj>"));
  cards.add(pair("навуковы", "научный", "<adj>"));
  cards.add(pair("навукова", "научно", "<adv>"));
  // The <cmp> detail marks the form as a compound stem. The card for руска takes its translation
  // from the pair added for рускі, and its label and word share one line, with no grammar line
  // before them.
  cards.addForm(analysis("руска", "рускі", "<adj>", "<cmp>"));
  // This stem would need a card under навукова, which the adverb already has. The adverb's card is
  // left as it is, with no line added, and the stem is counted in compoundPartsLeft.
  cards.addForm(analysis("навукова", "навуковы", "<adj>", "<cmp>"));
  const auto out = cards.takeCards();
  const auto card = [&](const char* headword) { return linesOf(out, headword); };
  EXPECT_EQ(
      card("руска"),
      (std::vector<std::string>{cp("[m1][t](рускі: першая частка складаных слоў) русский[/t]")}));
  EXPECT_EQ(card("навукова"),
            (std::vector<std::string>{cp("[m1][t](прысл.)[/t]"), cp("[m2][t]научно[/t]")}));
  EXPECT_EQ(cards.counts().compoundPartsLeft, 1u);
}

TEST(FormCards, ListTheLikelyLemmaFirstAndTheCompoundStemLast) {
  CardCollector cards;
  // These counts are of the lemmas' translations: дзіця goes before дзіцё because ребёнок has 120
  // and младенец 8.
  cards.useFrequencies(frequenciesOf("ребёнок\t120\nмладенец\t8\nбыть\t900\nбывший\t40\n"));
  cards.add(pair("дзіця", "ребёнок", "<n>", "<nt><aa>"));
  cards.add(pair("дзіцё", "младенец", "<n>", "<nt><aa>"));
  cards.add(pair("быць", "быть", "<vbser>"));
  cards.add(pair("былы", "бывший", "<adj>"));
  // In byte order дзіцё and былы come first.
  cards.addForm(analysis("дзецям", "дзіцё", "<n>", "<nt><aa><pl><dat>"));
  // ё is 0xB8 in Windows-1251 and я is 0xFF, which is why дзіцё is the lower of the two; in UTF-8
  // the order would be the other way round.
  cards.addForm(analysis("дзецям", "дзіця", "<n>", "<nt><aa><pl><dat>"));
  // Added before быць, and былы is also lower in byte order, yet it has to end up last as the
  // compound stem.
  cards.addForm(analysis("было", "былы", "<adj>", "<cmp>"));
  cards.addForm(analysis("было", "быць", "<vbser>", "<past><nt><sg>"));
  const auto out = cards.takeCards();
  const auto card = [&](const char* headword) { return linesOf(out, headword); };
  EXPECT_EQ(card("дзецям"), (std::vector<std::string>{cp("[m1][t](дзіця: Д. мн.) ребёнок[/t]"),
                                                      cp("[m2][t](дзіцё: Д. мн.) младенец[/t]")}));
  EXPECT_EQ(card("было"), (std::vector<std::string>{
                              cp("[m1][t](быць: прош. адз. н. р.) быть[/t]"),
                              cp("[m2][t](былы: першая частка складаных слоў) бывший[/t]")}));
}

struct FirstWord {
  const char* headword;
  const char* first;  // the first Russian word of its card, UTF-8
};

// Some of these repeat the small fixtures above, such as брамнік with вратарь and губа with губа,
// here asked of the real lexicons, counts and corrections together.
constexpr FirstWord kFirstWords[] = {
    {"сабака", "собака"},
    {"майстар", "мастер"},
    {"аксаміт", "бархат"},
    {"брамнік", "вратарь"},
    {"цень", "тень"},
    {"вуха", "ухо"},
    {"лічыць", "считать"},
    {"вусны", "губы"},
    {"баба", "бабушка"},
    {"вожык", "ёж"},
    {"ёлка", "ёлка"},
    {"губа", "губа"},
    {"зладзейства", "воровство"},
};

// Goes through look, so the lines are what the results list shows, without the framing. The
// Belarusian side is checked for the first word and for the absence of false pairs, then the
// Russian side for finding the same cards.
TEST(ShippedDictionary, ShowsTheMainSenseFirstAndNoFalsePair) {
#ifndef KARDYL_SHIPPED_DICTIONARY
  GTEST_SKIP() << "the build made no dictionary (no apertium-bel-rus or lt-print)";
#else
  for (const auto& word : kFirstWords) {
    const auto lines = look(KARDYL_SHIPPED_DICTIONARY, word.headword, Direction::FromBelarusian);
    // ASSERT, because lines[1] is read next; a card with fewer lines ends the whole test here.
    ASSERT_GE(lines.size(), 2u) << word.headword;
    EXPECT_EQ(lines[1], word.first) << word.headword;  // after the grammar line
  }
  for (const auto& [headword, wrong] : std::vector<std::pair<const char*, const char*> >{
           {"цень", "облако"}, {"вуха", "уха"}, {"апала", "опал"}, {"надлом", "ответ"}}) {
    const auto lines = look(KARDYL_SHIPPED_DICTIONARY, headword, Direction::FromBelarusian);
    // Compares whole lines, so a longer phrase that merely contains the wrong word does not count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), wrong), 0) << headword;
  }
  // The Russian words find the Belarusian cards that translate them.
  for (const auto& [russian, line] :
       std::vector<std::pair<const char*, const char*> >{{"тень", "цень -- тень"},
                                                         {"считать", "лічыць -- считать"},
                                                         {"губы", "вусны -- губы"},
                                                         {"ёлка", "ёлка -- ёлка"},
                                                         {"ель", "ёлка -- ель"}}) {
    // The queries are lemmas, so the line is just the head-word and the word, with no lemma in
    // brackets, and can be compared whole. ёлка is reached from two Russian words, ёлка and ель.
    const auto lines = look(KARDYL_SHIPPED_DICTIONARY, russian, Direction::FromRussian);
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << russian;
  }
#endif
}

}  // namespace
}  // namespace kardyl::apertium
