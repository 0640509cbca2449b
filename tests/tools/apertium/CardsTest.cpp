/*
 * Checks how word pairs and analysed forms become dictionary cards, and that the program's own
 * search finds the right lines of them. A test adds pairs to a CardCollector, then forms if it
 * needs them, takes the cards and compares headwords and framed lines byte for byte; the counters
 * are read after that. Words go in as UTF-8 and come out as CP1251, so the expected texts pass
 * through cp(). Tests about searching hand a finished line to foundFromRussian(), which stores it
 * in a small dictionary and runs a real look-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "files/Error.h"
#include "lookup/DictionaryLine.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/TranslationCleaner.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/TempDir.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/FormGrammar.h"
#include "tools/apertium/PartOfSpeech.h"
#include "tools/cards/CardFormat.h"
#include "tools/hunspell/SpellingDictionary.h"

namespace kardyl::apertium {
namespace {

using cards::framedLine;
using testing::cp;

// Whether the program's search from Russian lists `line` (CP1251) for `query`: the line is the
// second of a one-card dictionary, searched as a user searches it.
bool foundFromRussian(std::string_view line, std::string_view query) {
  testing::TempDir dir;
  // The search takes a card for one by the "[m1]" in the line after its headword. The filler line
  // supplies that, so the line under test may have another level. The blank line closes the card
  // and keeps the tested line from being the last thing in the file.
  const std::string path =
      dir.write("one.mzl", encodeBytes("h") + "\r\n" + encodeBytes("[m1][t]0[/t]") + "\r\n" +
                               encodeBytes(line) + "\r\n\r\n");
  DictionaryFile dictionary;
  dictionary.assign(path);
  testing::RecordingResults results;
  testing::RecordingStatus status;
  runLookup(dictionary,
            LookupRequest{std::string(query), false, Direction::FromRussian, results, status, {}});
  // The message for "not found" goes to the same results list, so a list with something in it
  // proves nothing. A hit is shown as the headword, the separator and the line, which here begins
  // "h -- ".
  return !results.lines.empty() && results.lines.front().starts_with("h -- ");
}

// Serves the tables for headwords and for translations alike; `want` without a value means that
// the lemma must be refused.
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
    // The message reads *got only when the check fails, and it fails only when there is a value to
    // read.
    EXPECT_FALSE(got.has_value()) << *got;
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, cp(*GetParam().want));
}

// Capitals, spaces, commas, "#", "=", raised numbers and an ending in parentheses are gone from a
// headword: "Рэч# Паспалітая" becomes "рэчпаспалітая". Latin letters turn into the Cyrillic ones
// they look like, but the "d" of "dзень" has no such partner and stays. A lemma is refused when a
// character has no CP1251 byte, when its UTF-8 is broken, when it holds a control byte, or when
// nothing is left, as with "# ¹".
INSTANTIATE_TEST_SUITE_P(
    Lemmas, Headword,
    ::testing::Values(Spelling{"plain", "хата", "хата"}, Spelling{"capitals", "БДУ", "бду"},
                      Spelling{"belarusian_letters", "Ўзыходжанне", "ўзыходжанне"},
                      Spelling{"sense_number", "заслон²", "заслон"},
                      Spelling{"several_words", "Рэч# Паспалітая", "рэчпаспалітая"},
                      Spelling{"phrase", "пасля таго, як", "паслятагояк"},
                      Spelling{"apostrophe", "вар'яцець", "вар'яцець"},
                      Spelling{"quote_for_apostrophe", "ўб’ём", "ўб'ём"},
                      Spelling{"latin_look_alikes", "aсобнай", "асобнай"},
                      Spelling{"latin_capital_look_alike", "Ikarus", "ikarus"},
                      Spelling{"latin_i", "ўважлівасцi", "ўважлівасці"},
                      Spelling{"latin_without_look_alike", "dзень", "dзень"},
                      Spelling{"stress_mark", "про=цістой", "процістой"},
                      Spelling{"ending_in_parentheses", "кап'якідальніцай(-аю)",
                               "кап'якідальніцай"},
                      Spelling{"not_in_cp1251", "ŭ", std::nullopt},
                      Spelling{"nothing_left", "# ¹", std::nullopt},
                      Spelling{"control_byte", "a\x15", std::nullopt},
                      Spelling{"broken_utf8", "\xD0", std::nullopt}),
    testing::CaseName{});

// One Cleaning object goes through the three calls on purpose: the first leaves `folded` true and
// the second expects it false, so headwordFor() has to set both flags afresh each time and not
// merely raise them.
TEST(Headword, SaysWhatCleaningDid) {
  Cleaning cleaning;
  ASSERT_TRUE(headwordFor("aсобнай", &cleaning));
  EXPECT_TRUE(cleaning.folded);
  EXPECT_FALSE(cleaning.dropped);
  ASSERT_TRUE(headwordFor("про=цістой", &cleaning));
  EXPECT_FALSE(cleaning.folded);
  EXPECT_TRUE(cleaning.dropped);
  ASSERT_TRUE(headwordFor("хата", &cleaning));
  EXPECT_FALSE(cleaning.folded || cleaning.dropped);
}

TEST(WithoutYo, WritesYoAsYe) {
  EXPECT_EQ(withoutYo(cp("ещё чёрный")), cp("еще черный"));
  EXPECT_EQ(withoutYo(cp("дом")), cp("дом"));
}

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

// Unlike a headword, a translation keeps its commas and one space between words: "  после  того,
// как " becomes "после того, как". Outer spaces, "#" and raised numbers go, capitals become small,
// and ё stays ё. A "[" is refused because the display would take it for the start of a tag and cut
// characters after it; a line feed is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Lemmas, Translation,
    ::testing::Values(Spelling{"plain", "дом", "дом"},
                      Spelling{"several_words", "сойти# с# ума", "сойти с ума"},
                      Spelling{"spaces", "  после  того, как ", "после того, как"},
                      Spelling{"proper_name", "Речь# Посполитая", "речь посполитая"},
                      Spelling{"sense_number", "везти¹", "везти"}, Spelling{"yo", "Ёлка", "ёлка"},
                      Spelling{"latin_look_alike", "дoм", "дом"},
                      Spelling{"bracket_reads_as_tag", "[", std::nullopt},
                      Spelling{"not_in_cp1251", "☕", std::nullopt},
                      Spelling{"empty", "", std::nullopt}, Spelling{"only_mark", "#", std::nullopt},
                      Spelling{"line_feed", "a\nb", std::nullopt}),
    testing::CaseName{});

// The display drops exactly seven characters in front, so the level may take only one digit. A
// level of 12 is therefore written as 9: "[m12][t]x" would lose "[m12][t" and show "]x".
TEST(FramedLine, KeepsSevenCharactersOfFraming) {
  EXPECT_EQ(framedLine(1, "x"), "[m1][t]x[/t]");
  EXPECT_EQ(framedLine(3, "x"), "[m3][t]x[/t]");
  EXPECT_EQ(framedLine(9, "x"), "[m9][t]x[/t]");
  EXPECT_EQ(framedLine(12, "x"), "[m9][t]x[/t]");
}

// Gives both languages the same tag and the same detail, which is enough where a test does not
// care about a difference between them.
LemmaPair pair(const char* source, const char* target, const char* tag, const char* detail = "") {
  return {source, target, tag, tag, detail, detail};
}

// An analysis of an inflected form as the analyser gives it: the form, the lemma and its tags.
LemmaPair analysis(const char* form, const char* lemma, const char* tag, const char* detail) {
  // The tags describe the lemma, so they fill the target's fields, and the source's stay empty.
  return {form, lemma, "", tag, "", detail};
}

std::vector<std::string> headwords(const std::vector<Card>& cards) {
  std::vector<std::string> out;
  for (const auto& card : cards) out.push_back(card.headword);
  return out;
}

// Levels run on through the whole card, grammar lines included, so the second grammar line is
// "[m3]". Within a group the words stand in byte order: "ежели" comes before "если" although it
// was added last.
TEST(CardCollector, GivesTheGrammarOnceThenTheWordsByPartOfSpeech) {
  CardCollector cards;
  cards.add(pair("калі", "когда", "<cnjsub>"));
  cards.add(pair("калі", "если", "<cnjsub>"));
  cards.add(pair("калі", "когда", "<adv>"));
  cards.add(pair("калі", "когда", "<cnjsub>"));  // again: one line is enough
  cards.add(pair("калі", "ежели", "<cnjsub>"));
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].headword, cp("калі"));
  // A word of two parts of speech stands once, under both.
  EXPECT_EQ(out[0].lines,
            (std::vector<std::string>{cp("[m1][t](прысл., злуч.)[/t]"), cp("[m2][t]когда[/t]"),
                                      cp("[m3][t](злуч.)[/t]"), cp("[m4][t]ежели[/t]"),
                                      cp("[m5][t]если[/t]")}));
  // Counts accepted pairs, not lines: the repeated pair is among the five, though the card shows
  // only three words.
  EXPECT_EQ(cards.counts().pairsUsed, 5u);
}

// By byte order "дом" would come before "изба". The order turns round because "изба" was added
// once with the flag and once without it, and "дом" only without.
TEST(CardCollector, PutsTheWordsBothLexiconsGiveFirst) {
  CardCollector cards;
  cards.add(pair("хата", "дом", "<n>", "<f><nn>"));
  cards.add(pair("хата", "изба", "<n>", "<f><nn>"), true);
  cards.add(pair("хата", "изба", "<n>", "<f><nn>"));
  EXPECT_EQ(cards.takeCards()[0].lines,
            (std::vector<std::string>{cp("[m1][t](ж.)[/t]"), cp("[m2][t]изба[/t]"),
                                      cp("[m3][t]дом[/t]")}));
}

TEST(CardCollector, PutsOurOwnWordsFirstInTheirOrder) {
  CardCollector cards;
  LemmaPair here = pair("тут", "здесь", "<adv>");
  here.fromSupplement = true;
  LemmaPair there = pair("тут", "тут", "<adv>");
  there.fromSupplement = true;
  cards.add(here);
  cards.add(there);
  // The flag does not lift this word above the supplement's two, and as a noun it opens a second
  // group with a grammar line of its own.
  cards.add(pair("тут", "шелковица", "<n>", "<m><nn>"), true);
  cards.add(pair("тут", "здесь", "<adv>"));  // Apertium's too: stays in our place
  EXPECT_EQ(cards.takeCards()[0].lines,
            (std::vector<std::string>{cp("[m1][t](прысл.)[/t]"), cp("[m2][t]здесь[/t]"),
                                      cp("[m3][t]тут[/t]"), cp("[m4][t](м.)[/t]"),
                                      cp("[m5][t]шелковица[/t]")}));
}

// A grammar line opens with "(", and the search refuses a hit at or after the first "(" of a line.
// Without the parenthesis a user who looks for "ж" would be shown each feminine noun. The next
// line holds the translation and must be found.
TEST(CardCollector, KeepsTheGrammarLineOutOfTheSearchFromRussian) {
  CardCollector cards;
  cards.add(pair("на", "на", "<pr>"));
  cards.add(pair("рака", "река", "<n>", "<f><nn>"));
  for (const auto& card : cards.takeCards()) {
    EXPECT_FALSE(foundFromRussian(card.lines[0], cp("ж")));
    EXPECT_FALSE(foundFromRussian(card.lines[0], cp("прыназ")));
    EXPECT_TRUE(foundFromRussian(card.lines[1], card.headword == cp("на") ? cp("на") : cp("река")));
  }
}

// Pairs are gathered under the cleaned headword, so "Брэст" and "брэст" meet, and their
// translations become equal too, which leaves one word line. "заслон¹" and "заслон²" also meet,
// but with different translations: one grammar line and two words make three lines.
TEST(CardCollector, MergesSpellingsOfOneHeadword) {
  CardCollector cards;
  cards.add(pair("Брэст", "Брест", "<np>"));
  cards.add(pair("брэст", "брест", "<np>"));
  cards.add(pair("заслон¹", "заслон", "<n>"));
  cards.add(pair("заслон²", "скамья", "<n>"));
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].headword, cp("брэст"));
  EXPECT_EQ(out[0].lines,
            (std::vector<std::string>{cp("[m1][t](уласн.)[/t]"), cp("[m2][t]брест[/t]")}));
  EXPECT_EQ(out[1].headword, cp("заслон"));
  EXPECT_EQ(out[1].lines.size(), 3u);
}

// None of these words begins with у, which would bring in a further card spelt with ў and upset
// the list.
TEST(CardCollector, SortsCardsByHeadwordBytes) {
  CardCollector cards;
  for (const char* word : {"ўзор", "яблык", "ёлка", "аб", "ігла", "Ява", "aсобны", "асобны"})
    cards.add(pair(word, "x", "<n>"));
  // CP1251 keeps ў, ё and і below а; a spelling with Latin look-alikes shares its card.
  EXPECT_EQ(headwords(cards.takeCards()),
            (std::vector<std::string>{cp("ўзор"), cp("ігла"), cp("ёлка"), cp("аб"), cp("асобны"),
                                      cp("яблык"), cp("ява")}));
  // Eight words give seven cards: the two spellings of "асобны" share one, and only the spelling
  // with a Latin letter counts as folded.
  EXPECT_EQ(cards.counts().lookAlikesFolded, 1u);
}

// Either side can rule a pair out: "ŭ" fails as the headword and "☕" as the translation. Each
// refused pair adds to one counter, for its part of speech or for the code page, and none of them
// reaches pairsUsed.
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
  friend void PrintTo(const Labelled& c, std::ostream* os) { *os << c.name; }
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

// A noun takes its label from the gender tag and a verb from the aspect tag, whatever other tags
// stand beside it: "<perf><tv>" gives "зак.". Without such a tag the label names the part of
// speech, "наз." or "дзеясл.". A proper name gives "уласн." even when a gender is known, and
// punctuation has no label, which is what keeps it out of the cards.
INSTANTIATE_TEST_SUITE_P(
    Tags, Label,
    ::testing::Values(Labelled{"masculine", "<n>", "<m><nn>", "м."},
                      Labelled{"feminine", "<n>", "<f><aa>", "ж."},
                      Labelled{"neuter", "<n>", "<nt><nn><sg>", "н."},
                      Labelled{"plural_only", "<n>", "<mfn><nn>", "мн."},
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

// The search from Russian must meet every word of a translation before anything that merely
// contains it.
struct Laid {
  const char* name;
  const char* russian;
  // What lemmaLineBody() must return, hidden keys included; the framing is added later.
  const char* body;
  friend void PrintTo(const Laid& c, std::ostream* os) { *os << c.name; }
};

class LemmaLine : public ::testing::TestWithParam<Laid> {};

TEST_P(LemmaLine, PutsTheRussianWordsWhereTheSearchFindsThem) {
  const std::string body = lemmaLineBody(cp(GetParam().russian));
  EXPECT_EQ(body, cp(GetParam().body));
  const std::string line = framedLine(1, body);
  const std::string russian = cp(GetParam().russian);
  // Takes the words apart at single spaces. After the last word find() gives npos, which min()
  // turns into the length, so the word ends with the text and the next start lies past it. For "с
  // ума" the words are 0 to 1 and 2 to 5, and the next start, 6, ends the loop.
  for (std::size_t from = 0; from < russian.size();) {
    const std::size_t end = std::min(russian.find(' ', from), russian.size());
    const std::string word = russian.substr(from, end - from);
    EXPECT_TRUE(foundFromRussian(line, word)) << cp1251ToUtf8(word);
    from = end + 1;
  }
}

// The search judges only the first occurrence of a query. In "сойти с ума" the first "с" begins
// "сойти" and has a letter after it, so the word "с" would never be found; the key "[с][/с]" in
// front puts a free-standing "с" first. In "с ума" the first "с" already stands alone, and no key
// is needed.
INSTANTIATE_TEST_SUITE_P(
    Lines, LemmaLine,
    ::testing::Values(Laid{"one_word", "на", "на"},
                      Laid{"several_words", "после того как", "после того как"},
                      Laid{"letter_inside_an_earlier_word", "сойти с ума", "[с][/с]сойти с ума"},
                      Laid{"letter_found_at_once", "с ума", "с ума"}),
    testing::CaseName{});

// The display removes three characters from the first "[" and four from the next. That fits a key
// of one letter exactly: "[с]" goes, then "[/с]", and the phrase is left whole.
TEST(LemmaLine, HiddenKeysVanishFromTheShownLine) {
  EXPECT_EQ(cleanTranslationLine(framedLine(1, lemmaLineBody(cp("сойти с ума")))),
            cp("сойти с ума"));
}

// Tests the helper that other tests rely on, so that a refusal there means the search rules at
// work and not a broken small dictionary.
TEST(FoundFromRussian, FollowsTheSearchsRules) {
  const std::string line = cp("[m1][t]домик, дом (дом)[/t]");
  EXPECT_FALSE(foundFromRussian(line, cp("дом")));  // only the first occurrence counts
  EXPECT_TRUE(foundFromRussian(line, cp("домик")));
  EXPECT_FALSE(foundFromRussian(cp("[m1][t](хата) дом[/t]"), cp("дом")));
  EXPECT_TRUE(foundFromRussian(cp("[m1][t]дом[/t]"), cp("дом")));
  EXPECT_FALSE(foundFromRussian(line, ""));
  // A "(" at the hit counts as one before it: the occurrence is inside the parenthesis.
  EXPECT_FALSE(foundFromRussian(cp("[m1][t](дом)[/t]"), cp("(дом")));
  // A comma is a byte below the letters, so it ends a word as a space or a bracket does.
  EXPECT_TRUE(foundFromRussian(cp("[m1][t]дом, хата[/t]"), cp("хата")));
}

struct Analysed {
  const char* name;
  const char* tag;
  const char* detail;
  const char* grammar;  // UTF-8
  friend void PrintTo(const Analysed& c, std::ostream* os) { *os << c.name; }
};

class Grammar : public ::testing::TestWithParam<Analysed> {};

TEST_P(Grammar, InShortBelarusianWords) {
  // One analysis goes through the same merging as several, so the table shows the finished
  // wording.
  EXPECT_EQ(mergedGrammar({formGrammar(GetParam().tag, GetParam().detail)}),
            cp(GetParam().grammar));
}

// The words come in a fixed order, whatever the tag order: case, number, then gender. Gender is
// said only where the form shows it, as in an adjective's singular; a noun's own gender is left to
// its card. Tags such as "<nn>" and "<an>" are known but say nothing, and "<neg>" speaks only for
// a verb. When nothing is left to say, the result is an empty text and not an error.
INSTANTIATE_TEST_SUITE_P(
    Forms, Grammar,
    ::testing::Values(
        Analysed{"noun_genitive", "<n>", "<f><nn><sg><gen>", "Р. адз."},
        Analysed{"noun_plural", "<n>", "<f><nn><pl><nom>", "Н. мн."},
        Analysed{"noun_locative", "<n>", "<m><nn><sg><loc>", "М. адз."},
        Analysed{"adjective", "<adj>", "<m><an><sg><gen>", "Р. адз. м. р."},
        // руска of руска-беларускі: the analyser's "<cmp>" is no comparative
        Analysed{"compound_stem", "<adj>", "<cmp>", "першая частка складаных слоў"},
        Analysed{"comparative", "<adj>", "<comp>", "выш. ст."},
        Analysed{"superlative", "<adj>", "<sup><m><an><sg><nom>", "Н. адз. м. р. найвыш. ст."},
        Analysed{"past", "<vblex>", "<impf><past><m><sg>", "прош. адз. м. р."},
        Analysed{"present", "<vblex>", "<impf><pres><p3><pl>", "цяп. 3 ас. мн."},
        Analysed{"future", "<vblex>", "<perf><fut><p1><sg>", "буд. 1 ас. адз."},
        Analysed{"infinitive", "<vblex>", "<perf><inf>", "інф."},
        Analysed{"imperative", "<vblex>", "<perf><imp><p2><pl>", "заг. 2 ас. мн."},
        Analysed{"participle", "<vblex>", "<perf><pp><pasv><f><an><sg><ins>",
                 "дзеепрым. зал. прош. Т. адз. ж. р."},
        Analysed{"present_participle", "<vblex>", "<impf><pprs><actv><m><an><sg><nom>",
                 "дзеепрым. незал. цяп. Н. адз. м. р."},
        // чытаючы, прачытаўшы: named by aspect, as Belarusian grammars name them
        Analysed{"gerund", "<vblex>", "<impf><pprs><adv>", "дзеепрысл. незак."},
        Analysed{"perfective_gerund", "<vblex>", "<perf><pp><adv>", "дзеепрысл. зак."},
        // данёсшы: an active "participle" without a case is the same gerund
        Analysed{"active_past_without_case", "<vblex>", "<perf><pp><actv>", "дзеепрысл. зак."},
        // няма
        Analysed{"negative_present", "<vblex>", "<impf><neg><pres><p3><sg>",
                 "цяп. 3 ас. адз. з адмоўем"},
        Analysed{"negative_pronoun", "<prn>", "<neg><m><aa><sg><gen>", "Р. адз. м. р."},
        // мяне, яго in "у яго": a personal pronoun's person, gender and number are
        // its own, said by its card
        Analysed{"personal_pronoun", "<prn>", "<pers><p1><mf><sg><gen>", "Р."},
        Analysed{"after_a_preposition", "<prn>", "<pers><p3><m><sg><gen><pprep>",
                 "Р. пасля прыназ."},
        Analysed{"proper_name", "<np>", "<top><f><sg><dat>", "Д. адз."},
        Analysed{"nothing_to_say", "<pr>", "", ""}),
    testing::CaseName{});

// Analyses that differ only in case share the rest of their label: "Н., В. мн.". A difference in
// number starts a new part after a semicolon, so the genitive singular stands apart.
TEST(Grammar, MergesTheCasesOfOneForm) {
  const std::vector<FormGrammar> khaty{formGrammar("<n>", "<f><nn><sg><gen>"),
                                       formGrammar("<n>", "<f><nn><pl><nom>"),
                                       formGrammar("<n>", "<f><nn><pl><acc>")};
  EXPECT_EQ(mergedGrammar(khaty), cp("Р. адз.; Н., В. мн."));
  const std::vector<FormGrammar> cases{formGrammar("<adj>", "<f><an><sg><loc>"),
                                       formGrammar("<adj>", "<f><an><sg><gen>")};
  EXPECT_EQ(mergedGrammar(cases), cp("Р., М. адз. ж. р.")) << "cases in the grammars' order";
}

struct GrammarOrder {
  const char* tag;
  std::vector<const char*> details;  // in the order the analyser gives them
  const char* label;                 // UTF-8
};

TEST(Grammar, PutsTheLabelsOfOneFormInGrammarOrder) {
  // Number goes before case and gender: "М. адз." precedes "Н. мн.". Within one number and case
  // the genders run masculine, feminine, neuter. For verbs the present comes before the
  // imperative, and within the present number goes before person, so "2 ас. адз." precedes "1 ас.
  // мн.". The infinitive stands first. The details are given in another order, so leaving them as
  // they come would fail.
  const GrammarOrder cases[] = {
      {"<adj>", {"<nt><sg><dat>", "<m><sg><dat>"}, "Д. адз. м. р.; Д. адз. н. р."},
      {"<adj>",
       {"<pl><dat>", "<nt><sg><ins>", "<f><sg><ins>", "<m><sg><ins>"},
       "Т. адз. м. р.; Т. адз. ж. р.; Т. адз. н. р.; Д. мн."},
      {"<n>", {"<m><pl><nom>", "<m><sg><loc>"}, "М. адз.; Н. мн."},
      {"<vbser>",
       {"<imp><p1><pl>", "<pres><p2><sg>", "<pres><p1><sg>", "<pres><p1><pl>"},
       "цяп. 1 ас. адз.; цяп. 2 ас. адз.; цяп. 1 ас. мн.; заг. 1 ас. мн."},
      {"<vblex>", {"<perf><fut><p3><sg>", "<perf><inf>"}, "інф.; буд. 3 ас. адз."},
  };
  for (const auto& c : cases) {
    std::vector<FormGrammar> grammars;
    for (const char* detail : c.details) grammars.push_back(formGrammar(c.tag, detail));
    EXPECT_EQ(mergedGrammar(grammars), cp(c.label)) << c.label;
  }
}

TEST(Grammar, RefusesATagItDoesNotKnow) {
  try {
    formGrammar("<n>", "<f><nn><sg><xyz>");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "the analyser uses a tag the import does not know: <xyz>");
  }
  CardCollector cards = CardCollector();
  // An unknown part of speech in a form stops the import at once, whereas add() merely counts a
  // pair with such a tag and leaves it out.
  EXPECT_THROW(cards.addForm({"x", "y", "", "<newkind>", "", ""}), Error);
}

// хата: дом, изба (noun); калі: когда (adverb), если (conjunction); мой: мой (determiner);
// мыць: мыть (verb), whose imperative is also мой
CardCollector lemmasForForms() {
  // None of the headwords begins with у, so without forms this gives just four cards, in byte
  // order калі, мой, мыць, хата. Tests that use an index such as out[1] depend on that order.
  CardCollector cards;
  cards.add(pair("хата", "дом", "<n>", "<f><nn>"));
  cards.add(pair("хата", "изба", "<n>", "<f><nn>"));
  cards.add(pair("калі", "когда", "<adv>"));
  cards.add(pair("калі", "если", "<cnjsub>"));
  cards.add(pair("мыць", "мыть", "<vblex>", "<impf>"));
  cards.add(pair("мой", "мой", "<det>", "<pos>"));
  return cards;
}

// The line names the lemma, then the merged grammar, then the lemma's translations for that part
// of speech, joined by commas. The third analysis differs from the second only in "<aa>", which
// adds no word to the label, yet it still counts as a used form.
TEST(FormCards, OneLinePerLemmaWithEveryAnalysis) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><nn><sg><gen>"));
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><nn><pl><nom>"));
  cards.addForm(analysis("хаты", "хата", "<n>", "<f><aa><pl><nom>"));  // says nothing new
  const auto out = cards.takeCards();
  ASSERT_EQ(headwords(out),
            (std::vector<std::string>{cp("калі"), cp("мой"), cp("мыць"), cp("хата"), cp("хаты")}));
  EXPECT_EQ(out[4].lines,
            std::vector<std::string>{cp("[m1][t](хата: Р. адз.; Н. мн.) дом, изба[/t]")});
  EXPECT_EQ(cards.counts().formsUsed, 3u);
}

// An adverb's analysis has no detail, so its grammar text is empty and the part of speech,
// "прысл.", takes its place. The lemma and its form both begin with у, so each also gets a card
// with ў; those sort first, which puts the form's own card at index 3.
TEST(FormCards, NameThePartOfSpeechWhereTheTagsSayNothingMore) {
  CardCollector cards;
  cards.add(pair("увечар", "вечером", "<adv>"));
  cards.addForm(analysis("увечары", "увечар", "<adv>", ""));
  const auto out = cards.takeCards();
  ASSERT_EQ(headwords(out),
            (std::vector<std::string>{cp("ўвечар"), cp("ўвечары"), cp("увечар"), cp("увечары")}));
  EXPECT_EQ(out[3].lines, std::vector<std::string>{cp("[m1][t](увечар: прысл.) вечером[/t]")});
}

TEST(FormCards, TakeOnlyTheTranslationsOfTheirPartOfSpeech) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("Калі", "калі", "<cnjsub>", ""));  // capitals as the analyser has them
  cards.addForm(analysis("калi", "калі", "<pr>", ""));      // no card of that part of speech
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].headword, cp("калі"));
  // The four lines are two grammar lines with one word under each, for the adverb and the
  // conjunction.
  EXPECT_EQ(out[0].lines.size(), 4u) << "a form equal to its lemma adds nothing";
  EXPECT_EQ(cards.counts().formsWithoutCard, 1u);
}

// The word "мой" is a lemma and also a form of "мыць". The form's line goes below the lemma's own
// and carries on its numbering at "[m3]", so whoever looks the word up meets its own translation
// first.
TEST(FormCards, LeaveALemmasOwnLinesFirst) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("мой", "мыць", "<vblex>", "<impf><imp><p2><sg>"));
  cards.addForm(analysis("мой", "мой", "<det>", "<pos><m><sg><nom>"));  // itself: nothing new
  // Translations are chosen by lemma and part of speech together, so a determiner's card gives
  // nothing to an analysis as a pronoun.
  cards.addForm(analysis("мой", "мой", "<prn>", "<pos><m><sg><nom>"));  // no pronoun card
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].headword, cp("мой"));
  EXPECT_EQ(out[1].lines,
            (std::vector<std::string>{cp("[m1][t](азнач.)[/t]"), cp("[m2][t]мой[/t]"),
                                      cp("[m3][t](мыць: заг. 2 ас. адз.) мыть[/t]")}));
}

TEST(FormCards, KeepEveryRussianWordBehindTheParenthesis) {
  CardCollector cards = lemmasForForms();
  cards.addForm(analysis("хатай", "хата", "<n>", "<f><nn><sg><ins>"));
  cards.addForm(analysis("маёй", "мой", "<det>", "<pos><f><sg><ins>"));
  for (const auto& card : cards.takeCards()) {
    for (const auto& line : card.lines) {
      // The framing takes positions 0 to 6, so a "(" at 7 opens a grammar line or a form's line.
      // In "(хата: Т. адз.) дом, изба" the Russian words stand after the closing parenthesis, but
      // the search goes by the first "(", so they stay hidden and a query for "дом" meets only the
      // lemma's card.
      if (line.find('(') != 7) continue;  // a lemma's line
      for (const char* word : {"дом", "изба", "мой", "хата"})
        EXPECT_FALSE(foundFromRussian(line, cp(word))) << cp1251ToUtf8(line);
    }
  }
}

// Russian forms as the Russian analyser gives them.
void addRussianForms(CardCollector& cards) {
  // "дом" equals its lemma and "Дому" has a capital, to show that the first is left out and the
  // second made small. The tags are the same for the four forms because these lines show no
  // grammar.
  for (const char* form : {"дома", "домов", "дом", "Дому"})
    cards.addRussianForm(analysis(form, "дом", "<n>", "<m><nn><sg><gen>"));
  cards.addRussianForm(analysis("стали", "сталь", "<n>", "<f><nn><sg><gen>"));
  cards.addRussianForm(analysis("стали", "стать", "<vblex>", "<perf><past><pl>"));
  cards.addRussianForm(analysis("чёрного", "чёрный", "<adj>", "<m><sg><gen>"));
  cards.addRussianForm(analysis("изб", "изба", "<n>", "<f><nn><pl><gen>"));
}

// The forms go on a second card with the same headword right behind the first, in byte order, each
// with its lemma in parentheses. Forms whose lemma translates no card, here "стали" and "чёрного",
// leave no trace.
TEST(RussianForms, FollowTheirLemmasCardOnASecondCard) {
  CardCollector cards = lemmasForForms();
  addRussianForms(cards);
  const auto out = cards.takeCards();
  ASSERT_EQ(headwords(out),
            (std::vector<std::string>{cp("калі"), cp("мой"), cp("мыць"), cp("хата"), cp("хата")}));
  EXPECT_EQ(out[3].lines, (std::vector<std::string>{cp("[m1][t](ж.)[/t]"), cp("[m2][t]дом[/t]"),
                                                    cp("[m3][t]изба[/t]")}))
      << "the first card, which the search from Belarusian shows, is as it was";
  EXPECT_EQ(out[4].lines,
            (std::vector<std::string>{cp("[m1][t]дома (дом)[/t]"), cp("[m2][t]домов (дом)[/t]"),
                                      cp("[m3][t]дому (дом)[/t]"), cp("[m4][t]изб (изба)[/t]")}));
  // Each form is found from Russian, and only by itself.
  for (const auto& line : out[4].lines) {
    // The framing holds no space, so the first space ends the form: "[m1][t]дома (дом)[/t]" gives
    // "дома". A query for "дом" fails there because its first occurrence runs on into "а", and
    // "изба" in "изб (изба)" fails because it lies behind the parenthesis.
    const std::string form = line.substr(7, line.find(' ') - 7);
    EXPECT_TRUE(foundFromRussian(line, form)) << cp1251ToUtf8(line);
    EXPECT_FALSE(foundFromRussian(line, cp("дом")));
    EXPECT_FALSE(foundFromRussian(line, cp("изба")));
  }
}

// A form shared by two lemmas names, on each card, only the lemmas that card translates. Where a
// card has both, they share one line, "стали (сталь, стать)", and the form is not repeated.
TEST(RussianForms, OfTwoLemmasGoToTheCardsOfBoth) {
  CardCollector cards;
  cards.add(pair("сталь", "сталь", "<n>", "<f><nn>"));
  cards.add(pair("стаць", "стать", "<vblex>", "<perf>"));
  cards.add(pair("стаць", "сталь", "<n>", "<f><nn>"));  // made up: both lemmas on one card
  addRussianForms(cards);
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].lines, std::vector<std::string>{cp("[m1][t]стали (сталь)[/t]")});
  EXPECT_EQ(out[3].lines, std::vector<std::string>{cp("[m1][t]стали (сталь, стать)[/t]")});
}

// The search compares bytes, so "еще" would not find "ещё". A spelling with е is therefore added
// for each form that has ё, and for the card's own translation too: "чёрный" itself is answered by
// the first card, so only "черный" is listed beside the two spellings of "чёрного".
TEST(RussianForms, AreFoundWithoutTheirYo) {
  CardCollector cards;
  cards.add(pair("чорны", "чёрный", "<adj>"));
  cards.add(pair("яшчэ", "ещё", "<adv>"));
  cards.add(pair("ёлка", "ёлка", "<n>", "<f><nn>"));
  addRussianForms(cards);
  const auto out = cards.takeCards();
  ASSERT_EQ(headwords(out), (std::vector<std::string>{cp("ёлка"), cp("ёлка"), cp("чорны"),
                                                      cp("чорны"), cp("яшчэ"), cp("яшчэ")}));
  EXPECT_EQ(out[1].lines, std::vector<std::string>{cp("[m1][t]елка (ёлка)[/t]")});
  EXPECT_EQ(out[3].lines, (std::vector<std::string>{cp("[m1][t]чёрного (чёрный)[/t]"),
                                                    cp("[m2][t]черного (чёрный)[/t]"),
                                                    cp("[m3][t]черный (чёрный)[/t]")}));
  EXPECT_EQ(out[5].lines, std::vector<std::string>{cp("[m1][t]еще (ещё)[/t]")});
}

// The first card already has "дома" as a translation, so a query for it is answered there, and a
// second line would show the card twice. Of the forms of "дом", "домов" and "дому" are left.
TEST(RussianForms, LeaveOutWhatTheCardsOwnLinesAnswer) {
  CardCollector cards;
  cards.add(pair("дома", "дома", "<adv>"));
  cards.add(pair("дома", "дом", "<n>", "<m><nn>"));  // made up
  addRussianForms(cards);
  const auto out = cards.takeCards();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].lines,
            (std::vector<std::string>{cp("[m1][t]домов (дом)[/t]"), cp("[m2][t]дому (дом)[/t]")}));
}

// A small Russian spelling dictionary in hunspell's form: читать and берег (the noun, with a
// flag that also makes the imperative береги of беречь, as hunspell-ru files homographs).
hunspell::SpellingDictionary smallSpelling() {
  // Each suffix line gives what to strip, what to add and how the stem must end; 0 strips nothing.
  // From "читать", flag V takes off "ть" and makes читаю, читает and читал. From "берег", flag N
  // makes берега, and береги because the stem ends in г. In the word list the leading 3 is the
  // number of entries, and "шёл" has no flag.
  std::istringstream aff(
      "SET UTF-8\n"
      "SFX V Y 3\n"
      "SFX V ть ю ать\n"
      "SFX V ть ет ать\n"
      "SFX V ть л ать\n"
      "SFX N Y 2\n"
      "SFX N 0 а .\n"
      "SFX N 0 и г\n");
  std::istringstream dic("3\nчитать/V\nберег/N\nшёл\n");
  return hunspell::SpellingDictionary::read(aff, dic);
}

std::vector<std::string> secondCardOf(const std::vector<Card>& cards, const char* headword) {
  // Looks for two neighbours with the same headword, since the card of Russian forms directly
  // follows the lemma's card. Writing i + 1 < size() keeps an empty list from wrapping round. An
  // empty result means that there is no second card.
  for (std::size_t i = 0; i + 1 < cards.size(); ++i)
    if (cards[i].headword == cp(headword) && cards[i + 1].headword == cp(headword))
      return cards[i + 1].lines;
  return {};
}

TEST(RussianForms, ComeFromEveryAnalyserAndTheSpellingDictionary) {
  const auto spelling = smallSpelling();
  CardCollector cards;
  cards.add(pair("чытаць", "читать", "<vblex>", "<impf>"));
  cards.add(pair("знайсці", "найти", "<vblex>", "<perf>"));
  // The last argument tells the analysers apart. Forms from 0 and from 1 end up in one list under
  // their common lemma.
  cards.addRussianForm(analysis("найду", "найти", "<vblex>", "<perf><fti><p1><sg>"), 0);
  cards.addRussianForm(analysis("нашёл", "найти", "<vblex>", "<perf><past><m><sg>"), 1);
  // The collector gets only an address, so the dictionary is declared before it and outlives it;
  // it has to be set before takeCards() makes the cards.
  cards.setRussianSpelling(&spelling);
  const auto out = cards.takeCards();
  EXPECT_EQ(
      secondCardOf(out, "знайсці"),
      (std::vector<std::string>{cp("[m1][t]найду (найти)[/t]"), cp("[m2][t]нашёл (найти)[/t]"),
                                cp("[m3][t]нашел (найти)[/t]")}));
  EXPECT_EQ(
      secondCardOf(out, "чытаць"),
      (std::vector<std::string>{cp("[m1][t]читает (читать)[/t]"), cp("[m2][t]читал (читать)[/t]"),
                                cp("[m3][t]читаю (читать)[/t]")}));
  // Only the three forms of "читать" came from the spelling dictionary; "найти" is not in it, so
  // its forms rest on the analysers alone.
  EXPECT_EQ(cards.counts().russianFormsFromSpelling, 3u);
}

// The spelling dictionary offers "берега" and "береги" for "берег". The analyser knows "береги"
// only as a form of "беречь", so it is dropped and counted as contradicted. Nothing is known
// against "берега", which stays, beside "берегу" from the analyser itself.
TEST(RussianForms, OfTheSpellingDictionaryGoWhereAnAnalyserTiesThemToAnotherWord) {
  const auto spelling = smallSpelling();
  CardCollector cards;
  cards.add(pair("бераг", "берег", "<n>", "<m><nn>"));
  cards.add(pair("шоў", "шёл", "<n>", "<m><nn>"));  // made up: an irregular form as a card's word
  cards.addRussianForm(analysis("берегу", "берег", "<n>", "<m><nn><sg><dat>"));
  cards.addRussianForm(analysis("береги", "беречь", "<vblex>", "<impf><imp><p2><sg>"));
  cards.setRussianSpelling(&spelling);
  const auto out = cards.takeCards();
  EXPECT_EQ(secondCardOf(out, "бераг"), (std::vector<std::string>{cp("[m1][t]берега (берег)[/t]"),
                                                                  cp("[m2][t]берегу (берег)[/t]")}))
      << "береги is беречь's";
  EXPECT_EQ(cards.counts().russianFormsContradicted, 1u);
  EXPECT_EQ(secondCardOf(out, "шоў"), std::vector<std::string>{cp("[m1][t]шел (шёл)[/t]")})
      << "a stem without flags gives nothing but itself";
}

TEST(RussianForms, ReachOurOwnVocabularysWords) {
  const auto spelling = smallSpelling();
  CardCollector cards;
  LemmaPair own = pair("чытаць", "читать", "<vblex>", "<impf>");
  own.fromSupplement = true;
  cards.add(own);
  cards.setRussianSpelling(&spelling);
  const auto out = cards.takeCards();
  // The same three forms as for a lexicon's pair: читает, читал and читаю.
  EXPECT_EQ(secondCardOf(out, "чытаць").size(), 3u);
}

// The added card points back to the spelling with у: the lemma's line gives its label, "(узяць:
// зак.)", and the form's line gives the grammar of the form. "ўзор" was already there as a pair of
// its own, so "узор" brings no further card, and the counter stands at 2.
TEST(ShortU, AHeadwordWithUGetsACardWithU) {
  CardCollector cards;
  cards.add(pair("узяць", "взять", "<vblex>", "<perf>"));
  cards.add(pair("узор", "узор", "<n>", "<m><nn>"));
  cards.add(pair("ўзор", "узор", "<n>", "<m><nn>"));  // already spelt both ways
  cards.addForm(analysis("узяў", "узяць", "<vblex>", "<perf><past><m><sg>"));
  const auto out = cards.takeCards();
  // ў sorts before every other letter, ў before ц too
  ASSERT_EQ(headwords(out), (std::vector<std::string>{cp("ўзор"), cp("ўзяў"), cp("ўзяць"),
                                                      cp("узор"), cp("узяў"), cp("узяць")}));
  EXPECT_EQ(out[2].lines, std::vector<std::string>{cp("[m1][t](узяць: зак.) взять[/t]")});
  EXPECT_EQ(out[1].lines,
            std::vector<std::string>{cp("[m1][t](узяць: прош. адз. м. р.) взять[/t]")});
  EXPECT_EQ(cards.counts().shortUCards, 2u);
  // The line begins with a parenthesis, so a search for "взять" shows the card with у and not this
  // one as well.
  for (const auto& line : out[2].lines) EXPECT_FALSE(foundFromRussian(line, cp("взять")));
}

// The details go with their words: "<f><aa>" belongs to "хата" and moves to the source side with
// it. Without that a card would show the grammar of the other language.
TEST(LemmaPairs, ReadTheOtherWayRound) {
  const LemmaPair pair{"изба", "хата", "<n>", "<n>", "<f><nn>", "<f><aa>"};
  const LemmaPair back = inverted(pair);
  EXPECT_EQ(back.source, "хата");
  EXPECT_EQ(back.target, "изба");
  EXPECT_EQ(back.sourceDetail, "<f><aa>");
  EXPECT_EQ(back.targetDetail, "<f><nn>");
}

// A blank line follows the last card too, which the searches need to see its end. The expected
// bytes come from storedLines(), where an empty text becomes a bare CR LF.
TEST(StoredDictionary, ShiftsEveryLineAndEndsEveryCard) {
  const std::vector<Card> cards{{cp("дом"), {cp("[m1][t]дом[/t]"), cp("[m2][t]хата[/t]")}},
                                {cp("сок"), {cp("[m1][t]сок[/t]")}}};
  EXPECT_EQ(storedDictionary(cards),
            testing::storedLines(
                {"дом", "[m1][t]дом[/t]", "[m2][t]хата[/t]", "", "сок", "[m1][t]сок[/t]", ""}));
}

}  // namespace
}  // namespace kardyl::apertium
