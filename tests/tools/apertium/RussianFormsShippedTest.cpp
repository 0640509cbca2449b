// The Russian forms of the shipped dictionary: the everyday forms a Russian reader types, and
// every form that the three sources give of a sample of lemma lines' Russian words,
// each found with --from ru on the card of its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "lookup/TranslationCleaner.h"
#include "tests/support/Dict.h"
#include "tests/support/ReferenceLookup.h"
#include "tests/tools/apertium/LookUp.h"
#include "tests/tools/apertium/StoredCards.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/apertium/Spelling.h"
#include "tools/hunspell/SpellingDictionary.h"

namespace kardyl::apertium {
namespace {

using testing::cp;
using Cards = StoredCards;

// Gives back the bytes a dictionary file would hold for these cards, the reverse of cardsIn. Each
// head-word and each line is encoded on its own, while the CR LF pairs are added raw, because the
// file keeps its line ends unencoded. The bare CR LF after the last line closes the card; without
// it the next head-word would be read as one more line of this card.
std::string storedCards(const Cards& cards) {
  std::string stored;
  for (const auto& [headword, lines] : cards) {
    stored += encodeBytes(headword) + "\r\n";
    for (const auto& line : lines) stored += encodeBytes(line) + "\r\n";
    stored += "\r\n";
  }
  return stored;
}

// All three sources are needed, as the sample's forms are drawn from all of them. The spelling
// constant is a path without an extension, so .dic is added before the check.
bool sourcesInstalled() {
  return std::filesystem::exists(kDefaultRussianAnalyser) &&
         std::filesystem::exists(kDefaultOtherRussianAnalyser) &&
         std::filesystem::exists(std::string(kDefaultRussianSpelling) + ".dic");
}

// Decides in SetUp whether a test can run, since a skip there keeps the test body from starting.
// The dictionary is settled when the tests are built, by the macro, but the sources are looked for
// at run time, so a dictionary built elsewhere still skips on a machine without them.
class ShippedRussianForms : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef KARDYL_SHIPPED_DICTIONARY
    if (!sourcesInstalled())
      GTEST_SKIP() << "apertium-bel-rus, apertium-rus-ukr or hunspell-ru is not installed";
#else
    GTEST_SKIP() << "the build made no dictionary (no apertium-bel-rus or lt-print)";
#endif
  }
#ifdef KARDYL_SHIPPED_DICTIONARY
  const std::string dictionary = KARDYL_SHIPPED_DICTIONARY;
#else
  // Declared so that the test bodies compile without the macro; SetUp has skipped them before they
  // would read it.
  const std::string dictionary;
#endif
};

TEST_F(ShippedRussianForms, AnswerTheEverydayFormsOfRunningText) {
  // Each expected text is only the start of a line, so further senses may follow it. The form is
  // shown as it was typed, with its lemma in brackets: нашёл and нашел both lead to найти, each in
  // its own spelling.
  const std::pair<const char*, const char*> cases[] = {
      {"знаю", "ведаць -- знаю (знать)"},
      {"вижу", "бачыць -- вижу (видеть)"},
      {"понимаю", "разумець -- понимаю"},
      {"помню", "памятаць -- помню (помнить)"},
      {"думаю", "думаць -- думаю (думать)"},
      {"люблю", "любіць -- люблю (любить)"},
      {"читает", "чытаць -- читает (читать)"},
      {"говорю", "гаварыць -- говорю (говорить)"},
      {"говорит", "гаварыць -- говорит"},
      {"делает", "рабіць -- делает (делать)"},
      {"работает", "працаваць -- работает"},
      {"сказал", "сказаць -- сказал (сказать)"},
      {"сделала", "зрабіць -- сделала (сделать)"},
      {"пишет", "пісаць -- пишет (писать)"},
      {"окна", "акно -- окна (окно)"},
      {"выберите", "выбраць -- выберите (выбрать)"},
      {"нажмите", "націснуць -- нажмите (нажать)"},
      {"нашёл", "знайсці -- нашёл (найти)"},
      {"нашел", "знайсці -- нашел (найти)"},
  };
  // EXPECT, not ASSERT, so one missing form does not hide the rest. A failure prints the first
  // line found, or nothing if the look-up came back empty.
  for (const auto& [query, expected] : cases) {
    const auto lines = look(dictionary, query, Direction::FromRussian);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(expected); }))
        << query << ": " << (lines.empty() ? "" : lines.front());
  }
}

// The forms of one analyser: by lemma, its parts of speech and its forms; by form, its lemmas.
struct Analyses {
  // The tags seen for a lemma; a set of one means that this analyser knows the word as a single
  // part of speech.
  std::map<std::string, std::set<std::string>> kindsOf;
  // Keys are without ё but the forms keep theirs, so that a query can be made in both spellings.
  std::map<std::string, std::set<std::string>> formsOf;
  std::map<std::string, std::set<std::string>> lemmasOf;  // by form without ё
};

// Walks every path of every transducer in the dump and files it under three keys. The source side
// is the form and the target side the lemma: чёрного of чёрный puts чёрного under черный in
// formsOf, and черный under черного in lemmasOf. The first two maps are always filled together, so
// a lemma found in kindsOf is in formsOf too.
Analyses analysesOf(const std::string& path) {
  Analyses out;
  const AttDump dump = dumpLexicon(path);
  for (const AttTransducer& transducer : dump.transducers) {
    walkTaggedPaths(transducer, dump.symbols, [&](const LemmaPair& analysis) {
      const auto lemma = translationFor(analysis.target);
      const auto form = translationFor(analysis.source);
      // Drops a pair when either side has no translationFor result, and forms of several words,
      // since the sample queries single words.
      if (!lemma || !form || form->find(' ') != std::string::npos) return;
      out.kindsOf[withoutYo(*lemma)].insert(analysis.targetTag);
      out.formsOf[withoutYo(*lemma)].insert(*form);
      out.lemmasOf[withoutYo(*form)].insert(withoutYo(*lemma));
    });
  }
  return out;
}

// An analyser that knows the word and the form and never ties them: the import leaves such a
// form of the spelling dictionary out.
bool contradicts(const Analyses& analyser, const std::string& word, const std::string& form) {
  // Silence is no contradiction: if the analyser lacks either the word or the form, the answer is
  // false and the form stays. The check against end() must come before lemmas is dereferenced.
  const auto lemmas = analyser.lemmasOf.find(withoutYo(form));
  return analyser.formsOf.count(withoutYo(word)) != 0 && lemmas != analyser.lemmasOf.end() &&
         lemmas->second.count(withoutYo(word)) == 0;
}

// Gathers the forms of each sampled word from both analysers and the spelling dictionary, then
// looks each one up in a tiny dictionary made of that word's own card, and of the next card if it
// shares the head-word. A form therefore has to be matched by the card itself, and other cards
// cannot answer for it.
TEST_F(ShippedRussianForms, EveryFormOfASampleOfLemmaLinesFindsItsCard) {
  const std::vector<Analyses> analysers{analysesOf(kDefaultRussianAnalyser),
                                        analysesOf(kDefaultOtherRussianAnalyser)};
  const auto spelling = hunspell::SpellingDictionary::open(kDefaultRussianSpelling);
  const auto cards = cardsIn(dictionary);
  // Two cards whose forms are known, then every 37th card, lemma cards only, up to a thousand
  // of their one-word lines.
  std::vector<std::size_t> sample;
  // These two go first so that the limit on lines cannot cut them off; the known forms checked at
  // the end of the test are theirs.
  for (const char* known : {"хата", "чорны"}) {
    const auto card = std::find_if(cards.begin(), cards.end(),
                                   [&](const auto& c) { return c.first == cp(known); });
    ASSERT_NE(card, cards.end()) << known;
    sample.push_back(static_cast<std::size_t>(card - cards.begin()));
  }
  // The last card is never drawn by this step, because the loop below reads cards[i + 1]. Writing
  // the bound as i + 1 < size also keeps an empty list from wrapping below zero.
  for (std::size_t i = 0; i + 1 < cards.size(); i += 37) sample.push_back(i);
  const std::size_t sampleLines = 1000;
  std::size_t lemmaLines = 0;
  std::set<std::pair<std::string, std::string>> checked;  // head-word and query
  for (const std::size_t i : sample) {
    if (lemmaLines >= sampleLines) break;
    const auto& [headword, lines] = cards[i];
    const std::string shownFirst = cleanTranslationLine(lines.front());
    // A lemma card opens with its grammar label alone, such as (м.). A form card opens with a
    // label and a word on one line, as in (дзіця: Д. мн.) ребёнок, so finding ") " there rules it
    // out.
    if (shownFirst.front() != '(' || shownFirst.find(") ") != std::string::npos) continue;
    // The second of two neighbours with one head-word is passed over here; when the first is
    // sampled, it takes the second along in both.
    if (i > 0 && cards[i - 1].first == headword) continue;
    Cards both{cards[i]};
    if (cards[i + 1].first == headword) both.push_back(cards[i + 1]);
    const std::string stored = storedCards(both);
    for (const auto& line : lines) {
      const std::string word = cleanTranslationLine(line);
      if (word.empty() || word.front() == '(' || word.find(' ') != std::string::npos) continue;
      // Breaks out with the count one above the limit, before that line is checked; the test at
      // the top of the outer loop then ends the sampling.
      if (++lemmaLines > sampleLines) break;
      // The word itself is always queried, even if no analyser knows it or its parts of speech are
      // several.
      std::set<std::string> forms{word};
      for (const auto& analyser : analysers) {
        // A word of several parts of speech: a form may be another card's.
        const auto kinds = analyser.kindsOf.find(withoutYo(word));
        if (kinds == analyser.kindsOf.end() || kinds->second.size() != 1) continue;
        const auto& of = analyser.formsOf.at(withoutYo(word));
        forms.insert(of.begin(), of.end());
      }
      // The spelling dictionary takes and gives UTF-8, while the analysers' maps hold
      // Windows-1251, hence the conversion each way. One contradicting analyser is enough to drop
      // a form.
      for (const auto& formUtf8 : spelling.formsOf(cp1251ToUtf8(word))) {
        const auto form = translationFor(formUtf8);
        if (!form || std::any_of(analysers.begin(), analysers.end(),
                                 [&](const Analyses& a) { return contradicts(a, word, *form); }))
          continue;
        forms.insert(*form);
      }
      for (const auto& form : forms) {
        // A form without ё gives the same query twice, which only repeats the look-up.
        for (const auto& query : {form, withoutYo(form)}) {
          checked.insert({headword, query});
          const auto result = testing::referenceFromRussian(stored, query);
          EXPECT_TRUE(
              std::any_of(result.lines.begin(), result.lines.end(),
                          [&](const std::string& l) { return l.starts_with(headword + " -- "); }))
              << cp1251ToUtf8(query) << " of " << cp1251ToUtf8(word) << " on "
              << cp1251ToUtf8(headword);
        }
      }
    }
  }
  // Known forms of the sample, spelt with ё and without.
  for (const auto& [headword, query] :
       std::vector<std::pair<const char*, const char*>>{{"хата", "домов"},
                                                        {"хата", "избе"},
                                                        {"хата", "избою"},
                                                        {"чорны", "чёрного"},
                                                        {"чорны", "черного"}})
    EXPECT_EQ(checked.count({cp(headword), cp(query)}), 1u) << query << " on " << headword;
}

}  // namespace
}  // namespace kardyl::apertium
