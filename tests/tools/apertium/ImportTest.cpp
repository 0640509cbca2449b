// The importer end to end: a small hand-written transducer dump, and the real lexicon when the
// apertium-bel-rus and lttoolbox-dev packages are installed.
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

#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/TranslationCleaner.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/ReferenceLookup.h"
#include "tests/support/TempDir.h"
#include "tests/tools/apertium/LookUp.h"
#include "tests/tools/apertium/StoredCards.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/mzl/DictionaryCheck.h"

namespace kardyl::apertium {
namespace {

using testing::cp;
using testing::RecordingResults;
using testing::RecordingStatus;
using testing::storedLines;
using testing::TempDir;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> problems(const std::string& dictionaryPath) {
  std::vector<std::string> out;
  mzl::checkDictionary(dictionaryPath, [&](const mzl::Finding& f) {
    out.push_back(std::to_string(f.line) + ": " + f.text);
  });
  return out;
}

// lexicon.att, by lines: дом:дом (a second tag after the first), хата:дом (ε on the output),
// ці:или (the input's tag before the output's last letter), дзеля:ради (the output's tag first),
// ён:он (ε on both sides), заслон¹:заслон and заслон²:скамья, калі:когда as conjunction and
// adverb, калі:если, дом:дом again along other states, Новы# Год:Новый# Год (a space symbol),
// ŭ:у and у:☕ (not in CP1251), .:. (punctuation), two digit loops, тры:три, a path without
// tags, then after "--" a second transducer with сок:сок and a final state without weight.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    summary = writeDictionary(readAtt(fileText(KARDYL_APERTIUM_FIXTURE)), path);
  }
  TempDir dir;
  const std::string path = (dir.path() / "bel-rus.mzl").string();
  ImportSummary summary;
};

TEST_F(Fixture, WritesEveryCardInOrder) {
  EXPECT_EQ(dir.read("bel-rus.mzl"), storedLines({"ён",
                                                  "[m1][t](займ.)[/t]",
                                                  "[m2][t]он[/t]",
                                                  "",
                                                  "дзеля",
                                                  "[m1][t](прыназ.)[/t]",
                                                  "[m2][t]ради[/t]",
                                                  "",
                                                  "дом",
                                                  "[m1][t](м., наз.)[/t]",
                                                  "[m2][t]дом[/t]",
                                                  "",
                                                  "заслон",
                                                  "[m1][t](наз.)[/t]",
                                                  "[m2][t]заслон[/t]",
                                                  "[m3][t]скамья[/t]",
                                                  "",
                                                  "калі",
                                                  "[m1][t](прысл., злуч.)[/t]",
                                                  "[m2][t]когда[/t]",
                                                  "[m3][t](злуч.)[/t]",
                                                  "[m4][t]если[/t]",
                                                  "",
                                                  "новыгод",
                                                  "[m1][t](уласн.)[/t]",
                                                  "[m2][t]новый год[/t]",
                                                  "",
                                                  "сок",
                                                  "[m1][t](наз.)[/t]",
                                                  "[m2][t]сок[/t]",
                                                  "",
                                                  "тры",
                                                  "[m1][t](лічэб.)[/t]",
                                                  "[m2][t]три[/t]",
                                                  "",
                                                  "хата",
                                                  "[m1][t](ж.)[/t]",
                                                  "[m2][t]дом[/t]",
                                                  "",
                                                  "ці",
                                                  "[m1][t](злуч.)[/t]",
                                                  "[m2][t]или[/t]",
                                                  ""}));
}

TEST_F(Fixture, CountsWhatItReadAndLeftOut) {
  EXPECT_EQ(summary.cards, 10u);
  EXPECT_EQ(summary.lines, 23u);  // дом<n><m> and дом<n>: one word under two labels
  EXPECT_EQ(summary.walk.pairs, 17u);
  EXPECT_EQ(summary.walk.loopArcsSkipped, 2u);
  EXPECT_EQ(summary.pairs.noPartOfSpeech, 1u);
  EXPECT_EQ(summary.pairs.notInCodePage, 2u);
}

TEST_F(Fixture, PassesTheDictionaryCheck) {
  EXPECT_EQ(problems(path), std::vector<std::string>{});
}

TEST_F(Fixture, IsSearchedBothWays) {
  EXPECT_EQ(look(path, "калі", Direction::FromBelarusian),
            (std::vector<std::string>{"(прысл., злуч.)", "когда", "(злуч.)", "если", ""}));
  EXPECT_EQ(look(path, "новы год", Direction::FromBelarusian),
            (std::vector<std::string>{"(уласн.)", "новый год", ""}));
  EXPECT_EQ(look(path, "дом", Direction::FromRussian),
            (std::vector<std::string>{"дом -- дом", "хата -- дом", ""}));
  EXPECT_EQ(look(path, "год", Direction::FromRussian),
            (std::vector<std::string>{"новыгод -- новый год", ""}));
  // The grammar lines are the head-word's, never a Russian word's.
  EXPECT_EQ(look(path, "ж", Direction::FromRussian),
            (std::vector<std::string>{"Слова не знойдзена", ""}));
}

TEST(Import, ReplacesTheOldDictionaryOnlyWhenItHasCards) {
  TempDir dir;
  const std::string path = dir.write("old.mzl", "old");
  EXPECT_THROW(writeDictionary(readAtt("0\t1\t.\t.\n1\t2\t<sent>\t<sent>\n2\n"), path), Error);
  EXPECT_EQ(dir.read("old.mzl"), "old");
  writeDictionary(readAtt("0\t1\t\xD1\x8F\t\xD1\x8F\n1\t2\t<prn>\t<prn>\n2\n"), path);
  EXPECT_EQ(dir.read("old.mzl"), storedLines({"я", "[m1][t](займ.)[/t]", "[m2][t]я[/t]", ""}));
}

TEST(Import, WalksLongChainsWithoutRecursion) {
  std::string dump;
  constexpr int kLength = 200000;
  for (int i = 0; i < kLength; ++i)
    dump += std::to_string(i) + "\t" + std::to_string(i + 1) + "\ta\ta\n";
  dump += std::to_string(kLength) + "\t" + std::to_string(kLength + 1) + "\t<n>\t<n>\n";
  dump += std::to_string(kLength + 1) + "\n";
  ImportSummary summary;
  const auto cards = cardsFromDump(readAtt(dump), summary);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].headword.size(), static_cast<std::size_t>(kLength));
}

// Levels of two parallel arcs: the paths double with every level.
std::string diamonds(int levels, bool tagged) {
  std::string dump;
  for (int i = 0; i < levels; ++i)
    for (const char* symbol : {"a", "b"})
      dump +=
          std::to_string(i) + "\t" + std::to_string(i + 1) + "\t" + symbol + "\t" + symbol + "\n";
  if (tagged) dump += std::to_string(levels) + "\t" + std::to_string(levels + 1) + "\t<n>\t<n>\n";
  dump += std::to_string(levels + 1) + "\n";  // the final state
  return dump;
}

struct Limited {
  const char* name;
  bool tagged;
  WalkLimits limits;
  friend void PrintTo(const Limited& c, std::ostream* os) { *os << c.name; }
};

class WalkLimit : public ::testing::TestWithParam<Limited> {};

TEST_P(WalkLimit, RefusesATransducerThatSpellsTooMuch) {
  // 2^40 paths: walked to the end, this would never finish.
  const AttDump dump = readAtt(diamonds(40, GetParam().tagged));
  std::size_t pairs = 0;
  try {
    walkLemmaPairs(
        dump.transducers[0], dump.symbols, [&](const LemmaPair&) { ++pairs; }, GetParam().limits);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "the lexicon is too large to import");
  }
  EXPECT_LE(pairs, GetParam().limits.pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WalkLimit,
    ::testing::Values(Limited{"pairs", true, {1000, std::size_t{1} << 30, std::size_t{1} << 30}},
                      Limited{"pair_bytes", true, {1'000'000, 8000, std::size_t{1} << 30}},
                      Limited{"steps_without_pairs", false, {1000, 1000, 5000}}),
    testing::CaseName{});

TEST(WalkDefaults, LeaveTheRealLexiconsSizeWellInside) {
  const AttDump dump = readAtt(diamonds(15, true));  // 32768 pairs of 15-letter lemmas
  EXPECT_EQ(walkLemmaPairs(dump.transducers[0], dump.symbols, [](const LemmaPair&) {}).pairs,
            32768u);
}

TEST(Import, ReportsAMissingLexiconAsAFileError) {
  TempDir dir;
  try {
    dumpLexicon((dir.path() / "none.bin").string());
    FAIL() << "no error";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.code(), io::kFileNotFound);
  }
  EXPECT_THROW(dumpLexicon(dir.path().string()), InOutError);
}

bool lexiconInstalled() {
  if (!std::filesystem::exists(kDefaultLexicon)) return false;
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::filesystem::path(folder) / kLtPrint)) return true;
  return false;
}

// The dictionary's cards as plain CP1251 text: head-word, then the translation lines.

// A lemma card's first line: the head-word's grammar alone in parentheses, "(ж.)".
bool isGrammarLine(const std::string& line) {
  const std::string shown = cleanTranslationLine(line);
  return shown.size() > 2 && shown.front() == '(' && shown.back() == ')' &&
         shown.find(") ") == std::string::npos;
}

// Form-card lines begin with "(" right after the framing, "(хата: Р. адз.) дом".
bool isFormLine(const std::string& line) {
  return line.size() > 7 && line[7] == '(' && !isGrammarLine(line);
}

using Cards = StoredCards;

// The cards the search from Belarusian shows: the first of each head-word.
Cards firstCards(const Cards& cards) {
  Cards out;
  for (const auto& card : cards)
    if (out.empty() || out.back().first != card.first) out.push_back(card);
  return out;
}

// The Russian words of a lemma's line as shown, split at spaces, without the punctuation around.
std::vector<std::string> russianWords(const std::string& line) {
  std::string text = cleanTranslationLine(line);
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (c != ' ') {
      word += c;
      continue;
    }
    while (!word.empty() && static_cast<unsigned char>(word.back()) <= 0xA0) word.pop_back();
    std::size_t lead = 0;
    while (lead < word.size() && static_cast<unsigned char>(word[lead]) <= 0xA0) ++lead;
    if (lead < word.size()) words.push_back(word.substr(lead));
    word.clear();
  }
  return words;
}

// A card's lines stored as a dictionary of its own, for the reference search.
std::string storedCards(const Cards& cards) {
  std::string stored;
  for (const auto& [headword, lines] : cards) {
    stored += encodeBytes(headword) + "\r\n";
    for (const auto& line : lines) stored += encodeBytes(line) + "\r\n";
    stored += "\r\n";
  }
  return stored;
}

// The dictionary the build made from the installed apertium-bel-rus, as the program ships it.
class RealLexicon : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef KARDYL_SHIPPED_DICTIONARY
    if (!lexiconInstalled()) GTEST_SKIP() << "apertium-bel-rus or lt-print is not installed";
#else
    GTEST_SKIP() << "the build made no dictionary (no apertium-bel-rus or lt-print)";
#endif
  }
#ifdef KARDYL_SHIPPED_DICTIONARY
  const std::string withForms = KARDYL_SHIPPED_DICTIONARY;
#else
  const std::string withForms;
#endif
};

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RealLexicon, HoldsLemmasAndFormsAndPassesTheCheck) {
  const auto cards = cardsIn(withForms);
  // The cards under a head-word, each as its lines are shown (UTF-8).
  const auto cardsOf = [&](const char* headword) {
    std::vector<std::vector<std::string>> found;
    for (const auto& [head, lines] : cards) {
      if (head != cp(headword)) continue;
      found.emplace_back();
      for (const auto& line : lines)
        found.back().push_back(cp1251ToUtf8(cleanTranslationLine(line)));
    }
    return found;
  };
  // A lemma's card, its grammar first, with a word of each lexicon (изба is the
  // Russian–Belarusian one's), then the second card of its Russian forms.
  const auto khata = cardsOf("хата");
  ASSERT_EQ(khata.size(), 2u);
  EXPECT_EQ(khata[0].front(), "(ж.)");
  EXPECT_TRUE(holds(khata[0], "дом"));
  EXPECT_TRUE(holds(khata[0], "изба"));
  EXPECT_TRUE(holds(khata[1], "домов (дом)"));
  // A form's card names its lemma and the form, then the lemma's translations.
  const auto khaty = cardsOf("хаты");
  ASSERT_FALSE(khaty.empty());
  EXPECT_TRUE(khaty[0].front().starts_with("(хата: Р. адз.; Н., В. мн.) ")) << khaty[0].front();
  EXPECT_EQ(problems(withForms), std::vector<std::string>{});
}

TEST_F(RealLexicon, AnswersEverydayLookUpsFromBelarusian) {
  EXPECT_EQ(look(withForms, "кава", Direction::FromBelarusian),
            (std::vector<std::string>{"(ж.)", "кофе", ""}));
  // изба comes from the Russian–Belarusian lexicon
  const auto khata = look(withForms, "хата", Direction::FromBelarusian);
  EXPECT_EQ(khata.front(), "(ж.)");
  EXPECT_TRUE(holds(khata, "изба"));
  EXPECT_TRUE(holds(khata, "дом"));
  const auto khaty = look(withForms, "хаты", Direction::FromBelarusian);
  ASSERT_EQ(khaty.size(), 2u);
  EXPECT_TRUE(khaty[0].starts_with("(хата: Р. адз.; Н., В. мн.) ")) << khaty[0];
  EXPECT_EQ(look(withForms, "ішоў", Direction::FromBelarusian),
            (std::vector<std::string>{"(ісці: прош. адз. м. р.) идти", ""}));
  for (const char* form : {"кнігі", "добрага", "ў", "была", "ўзяць", "асобнай"}) {
    const auto lines = look(withForms, form, Direction::FromBelarusian);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0], "Слова не знойдзена") << form;
  }
  EXPECT_TRUE(holds(look(withForms, "заслон", Direction::FromBelarusian), "скамья"));
}

TEST_F(RealLexicon, LabelsEveryFormAndNoLemmaLineWithTheWrongWords) {
  const auto cards = cardsIn(withForms);
  for (const auto& [headword, lines] : firstCards(cards)) {
    for (const auto& line : lines) {
      const std::string shown = cleanTranslationLine(line);
      EXPECT_EQ(shown.find(": )"), std::string::npos) << cp1251ToUtf8(shown);
      // The analyser tags no comparative: its "<cmp>" is a compound word's first part.
      EXPECT_EQ(shown.find(cp("выш. ст.")), std::string::npos) << cp1251ToUtf8(shown);
    }
  }
  // чорна- of чорнабароды.
  for (const auto& [stem, line] : std::vector<std::pair<const char*, const char*>>{
           {"чорна", "(чорны: першая частка складаных слоў) чёрный"},
           {"нова", "(новы: першая частка складаных слоў) новый"},
           {"старажытна", "(старажытны: першая частка складаных слоў) древний"}})
    EXPECT_TRUE(holds(look(withForms, stem, Direction::FromBelarusian), line)) << stem;
  EXPECT_EQ(look(withForms, "яму", Direction::FromBelarusian)[0].find("дзеепрым."),
            std::string::npos);
}

TEST_F(RealLexicon, FindsTheShortRussianWordsThatLabelsHid) {
  for (const auto& [query, line] :
       std::vector<std::pair<const char*, const char*>>{{"на", "на -- на"},
                                                        {"с", "з -- с"},
                                                        {"а", "а -- а"},
                                                        {"кофе", "кава -- кофе"},
                                                        {"изба", "хата -- изба"}}) {
    const auto lines = look(withForms, query, Direction::FromRussian);
    EXPECT_TRUE(holds(lines, line)) << query;
  }
}

TEST_F(RealLexicon, FindsRussianWordsInAnyFormAndWithoutYo) {
  for (const auto& [query, line] :
       std::vector<std::pair<const char*, const char*>>{{"домов", "хата -- домов (дом)"},
                                                        {"дома", "хата -- дома (дом)"},
                                                        {"книги", "кніга -- книги (книга)"},
                                                        {"стали", "сталь -- стали (сталь)"},
                                                        {"стали", "стаць -- стали (стать)"},
                                                        {"еще", "яшчэ -- еще (ещё)"},
                                                        {"черного", "чорны -- черного (чёрный)"}}) {
    const auto lines = look(withForms, query, Direction::FromRussian);
    EXPECT_TRUE(holds(lines, line)) << query;
  }
  // A lemma lists its own lines only, not its forms'.
  for (const auto& line : look(withForms, "дом", Direction::FromRussian))
    EXPECT_EQ(line.find('('), std::string::npos) << line;
}

TEST_F(RealLexicon, EveryWordOfEveryTranslationFindsItsLine) {
  bool checkedKava = false;  // a line the lexicon is known to give
  for (const auto& card : firstCards(cardsIn(withForms))) {
    // The card on its own: the reading rules decide which of its lines a query lists.
    const std::string stored = storedCards({card});
    for (const auto& line : card.second) {
      if (line[7] == '(') continue;  // the grammar, or a form card's line
      const std::string listed = card.first + " -- " + cleanTranslationLine(line);
      for (const auto& word : russianWords(line)) {
        checkedKava = checkedKava || listed == cp("кава -- кофе");
        const auto result = testing::referenceFromRussian(stored, word);
        EXPECT_TRUE(holds(result.lines, listed))
            << cp1251ToUtf8(word) << " in " << cp1251ToUtf8(line);
      }
    }
  }
  EXPECT_TRUE(checkedKava);
}

// Every form the Russian analyser knows of a sample of lemma lines finds the line's card, spelt
// as the analyser spells it and with е for ё.
TEST_F(RealLexicon, EveryRussianFormOfASampleFindsItsCard) {
  const AttDump analyser = dumpLexicon(kDefaultRussianAnalyser);
  std::map<std::string, std::set<std::string>> kindsOf;
  std::map<std::string, std::set<std::string>> formsOf;
  for (const AttTransducer& transducer : analyser.transducers) {
    walkTaggedPaths(transducer, analyser.symbols, [&](const LemmaPair& analysis) {
      const auto lemma = translationFor(analysis.target);
      const auto form = translationFor(analysis.source);
      if (!lemma || !form || form->find(' ') != std::string::npos) return;
      kindsOf[*lemma].insert(analysis.targetTag);
      formsOf[*lemma].insert(*form);
    });
  }
  const auto cards = cardsIn(withForms);
  // Every 97th card, and two whose forms are known.
  std::vector<std::size_t> sample;
  for (std::size_t i = 0; i + 1 < cards.size(); i += 97) sample.push_back(i);
  for (const char* known : {"кніга", "хата"}) {
    const auto card = std::find_if(cards.begin(), cards.end(),
                                   [&](const auto& c) { return c.first == cp(known); });
    ASSERT_NE(card, cards.end()) << known;
    sample.push_back(static_cast<std::size_t>(card - cards.begin()));
  }
  std::set<std::pair<std::string, std::string>> checked;  // head-word and query
  for (const std::size_t i : sample) {
    const std::string& headword = cards[i].first;
    const std::vector<std::string>& lines = cards[i].second;
    if (!isGrammarLine(lines.front()) || (i > 0 && cards[i - 1].first == headword)) continue;
    // The card and, when it has one, its second card: the search from Russian reads both.
    Cards pair{cards[i]};
    if (cards[i + 1].first == headword) pair.push_back(cards[i + 1]);
    const std::string stored = storedCards(pair);
    for (const auto& line : lines) {
      if (line[7] == '(') continue;
      const std::string russian = cleanTranslationLine(line);
      // Forms of a word of one part of speech; one of several could belong to another card.
      if (kindsOf[russian].size() != 1) continue;
      for (const auto& form : formsOf[russian]) {
        std::string plain = form;
        std::replace(plain.begin(), plain.end(), '\xB8', '\xE5');  // ё as е
        for (const auto& query : {form, plain}) {
          checked.insert({headword, query});
          const auto result = testing::referenceFromRussian(stored, query);
          const bool found =
              std::any_of(result.lines.begin(), result.lines.end(),
                          [&](const std::string& l) { return l.starts_with(headword + " -- "); });
          EXPECT_TRUE(found) << cp1251ToUtf8(query) << " of " << cp1251ToUtf8(russian) << " on "
                             << cp1251ToUtf8(headword);
        }
      }
    }
  }
  for (const auto& [headword, query] : std::vector<std::pair<const char*, const char*>>{
           {"кніга", "книгам"}, {"хата", "домов"}, {"хата", "избе"}})
    EXPECT_EQ(checked.count({cp(headword), cp(query)}), 1u) << query << " on " << headword;
}

TEST_F(RealLexicon, FormCardsNeverReachTheSearchFromRussian) {
  TempDir dir;
  const std::string withoutForms = (dir.path() / "lemmas.mzl").string();
  // The shipped dictionary holds our core vocabulary too, and orders and corrects its words.
  const auto run = testing::runMzl(
      {"import-apertium", "--no-forms", "--supplement", KARDYL_CORE_VOCABULARY, "--frequencies",
       KARDYL_RUSSIAN_FREQUENCIES, "--corrections", KARDYL_CORRECTIONS, withoutForms});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(problems(withoutForms), std::vector<std::string>{});
  const auto full = cardsIn(withForms);
  const auto lemmas = cardsIn(withoutForms);
  // Every form line opens with "(" after an ASCII framing, so no Cyrillic query can stand before
  // it; taking the form lines and the second cards away leaves the dictionary without forms.
  const auto strip = [](const Cards& cards) {
    Cards stripped;
    for (const auto& [headword, lines] : firstCards(cards)) {
      std::vector<std::string> kept;
      for (const auto& line : lines) {
        if (!isFormLine(line)) {
          kept.push_back(line);
          continue;
        }
        for (std::size_t i = 0; i < 7; ++i)
          EXPECT_LT(static_cast<unsigned char>(line[i]), 0x80) << cp1251ToUtf8(line);
      }
      if (!kept.empty()) stripped.push_back({headword, kept});
    }
    return stripped;
  };
  EXPECT_TRUE(strip(full) == strip(lemmas)) << "form cards moved or changed a lemma's lines";
  // Without forms, a second card holds only the е spellings of words written with ё.
  for (std::size_t i = 1; i < lemmas.size(); ++i) {
    if (lemmas[i].first != lemmas[i - 1].first) continue;
    for (const auto& line : lemmas[i].second) {
      const std::string shown = cleanTranslationLine(line);
      const std::size_t paren = shown.find(" (");
      ASSERT_NE(paren, std::string::npos) << cp1251ToUtf8(shown);
      EXPECT_EQ(shown.find('\xB8'), paren + 2 + shown.substr(paren + 2).find('\xB8'));
      EXPECT_EQ(shown.substr(0, paren).find('\xB8'), std::string::npos) << cp1251ToUtf8(shown);
      EXPECT_NE(shown.find('\xB8'), std::string::npos) << cp1251ToUtf8(shown);
    }
  }

  // And through the engine itself, for a spread of Russian words: the same lines, but for those
  // of the second cards, which list Russian forms.
  std::set<std::string> formLines;
  for (std::size_t i = 1; i < full.size(); ++i)
    if (full[i].first == full[i - 1].first)
      for (const auto& line : full[i].second)
        formLines.insert(cp1251ToUtf8(full[i].first + " -- " + cleanTranslationLine(line)));
  std::vector<std::string> queries{cp("и"), cp("в"),   cp("не"),   cp("на"),   cp("с"),
                                   cp("а"), cp("дом"), cp("изба"), cp("быть"), cp("хороший")};
  for (std::size_t i = 0; i < lemmas.size(); i += 499)
    if (lemmas[i].second.size() > 1 && lemmas[i].second[1][7] != '(')
      for (const auto& word : russianWords(lemmas[i].second[1])) queries.push_back(word);
  for (const auto& query : queries) {
    const std::string utf8 = cp1251ToUtf8(query);
    std::vector<std::string> got;
    for (const auto& line : look(withForms, utf8, Direction::FromRussian))
      if (formLines.count(line) == 0) got.push_back(line);
    EXPECT_EQ(got, look(withoutForms, utf8, Direction::FromRussian)) << utf8;
  }
}

}  // namespace
}  // namespace kardyl::apertium
