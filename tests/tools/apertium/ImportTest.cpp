// The importer end to end: a small hand-written transducer dump, and the real lexicon when the
// apertium-bel-rus and lttoolbox-dev packages are installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/Error.h"
#include "lookup/LookupRequest.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/TempDir.h"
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

// The lines a look-up puts in the results list, as UTF-8.
std::vector<std::string> look(const std::string& dictionaryPath, std::string_view queryUtf8,
                              Direction direction) {
  DictionaryFile dictionary;
  dictionary.assign(dictionaryPath);
  RecordingResults results;
  RecordingStatus status;
  const std::string query = cp(queryUtf8);
  runLookup(dictionary, LookupRequest{query, false, direction, results, status, {}});
  std::vector<std::string> out;
  for (const auto& line : results.lines) out.push_back(cp1251ToUtf8(line));
  return out;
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
                                                  "[m1][t][p]займ.[/p] он[/t]",
                                                  "",
                                                  "дзеля",
                                                  "[m1][t][p]прыназ.[/p] ради[/t]",
                                                  "",
                                                  "дом",
                                                  "[m1][t][p]наз.[/p] дом[/t]",
                                                  "",
                                                  "заслон",
                                                  "[m1][t][p]наз.[/p] заслон[/t]",
                                                  "[m2][t][p]наз.[/p] скамья[/t]",
                                                  "",
                                                  "калі",
                                                  "[m1][t][p]прысл.[/p] когда[/t]",
                                                  "[m2][t][p]злуч.[/p] если[/t]",
                                                  "[m3][t][p]злуч.[/p] когда[/t]",
                                                  "",
                                                  "новыгод",
                                                  "[m1][t][p]уласн.[/p] новый год[/t]",
                                                  "",
                                                  "сок",
                                                  "[m1][t][p]наз.[/p] сок[/t]",
                                                  "",
                                                  "тры",
                                                  "[m1][t][p]лічэб.[/p] три[/t]",
                                                  "",
                                                  "хата",
                                                  "[m1][t][p]наз.[/p] дом[/t]",
                                                  "",
                                                  "ці",
                                                  "[m1][t][p]злуч.[/p] или[/t]",
                                                  ""}));
}

TEST_F(Fixture, CountsWhatItReadAndLeftOut) {
  EXPECT_EQ(summary.cards, 10u);
  EXPECT_EQ(summary.lines, 13u);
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
            (std::vector<std::string>{"прысл. когда", "злуч. если", "злуч. когда", ""}));
  EXPECT_EQ(look(path, "новы год", Direction::FromBelarusian),
            (std::vector<std::string>{"уласн. новый год", ""}));
  EXPECT_EQ(look(path, "дом", Direction::FromRussian),
            (std::vector<std::string>{"дом -- наз. дом", "хата -- наз. дом", ""}));
  EXPECT_EQ(look(path, "год", Direction::FromRussian),
            (std::vector<std::string>{"новыгод -- уласн. новый год", ""}));
}

TEST(Import, ReplacesTheOldDictionaryOnlyWhenItHasCards) {
  TempDir dir;
  const std::string path = dir.write("old.mzl", "old");
  EXPECT_THROW(writeDictionary(readAtt("0\t1\t.\t.\n1\t2\t<sent>\t<sent>\n2\n"), path), Error);
  EXPECT_EQ(dir.read("old.mzl"), "old");
  writeDictionary(readAtt("0\t1\t\xD1\x8F\t\xD1\x8F\n1\t2\t<prn>\t<prn>\n2\n"), path);
  EXPECT_EQ(dir.read("old.mzl"), storedLines({"я", "[m1][t][p]займ.[/p] я[/t]", ""}));
}

TEST(Import, WalksLongChainsWithoutRecursion) {
  std::string dump;
  constexpr int kLength = 200000;
  for (int i = 0; i < kLength; ++i)
    dump += std::to_string(i) + "\t" + std::to_string(i + 1) + "\ta\ta\n";
  dump += std::to_string(kLength) + "\t" + std::to_string(kLength + 1) + "\t<n>\t<n>\n";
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

TEST(RealLexicon, ImportsAndIsSearchedBothWays) {
  if (!lexiconInstalled()) GTEST_SKIP() << "apertium-bel-rus or lt-print is not installed";
  TempDir dir;
  const std::string path = (dir.path() / "bel-rus.mzl").string();
  const auto run = testing::runMzl({"import-apertium", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // "PATH: 44802 cards, 44954 translation lines from …"
  ASSERT_EQ(run.out.rfind(path + ": ", 0), 0u) << run.out;
  EXPECT_GT(std::stoul(run.out.substr(path.size() + 2)), 40000u) << run.out;
  EXPECT_EQ(problems(path), std::vector<std::string>{});

  EXPECT_EQ(look(path, "кава", Direction::FromBelarusian),
            (std::vector<std::string>{"наз. кофе", ""}));
  EXPECT_EQ(look(path, "хата", Direction::FromBelarusian),
            (std::vector<std::string>{"наз. дом", ""}));
  const auto kali = look(path, "калі", Direction::FromBelarusian);
  EXPECT_NE(std::find(kali.begin(), kali.end(), "злуч. если"), kali.end());
  const auto zaslon = look(path, "заслон", Direction::FromBelarusian);
  EXPECT_NE(std::find(zaslon.begin(), zaslon.end(), "наз. скамья"), zaslon.end());

  const auto dom = look(path, "дом", Direction::FromRussian);
  EXPECT_NE(std::find(dom.begin(), dom.end(), "хата -- наз. дом"), dom.end());
  EXPECT_NE(std::find(dom.begin(), dom.end(), "дом -- наз. дом"), dom.end());
  EXPECT_EQ(look(path, "кофе", Direction::FromRussian),
            (std::vector<std::string>{"кава -- наз. кофе", ""}));
  const auto warsaw = look(path, "варшава", Direction::FromRussian);
  EXPECT_NE(std::find(warsaw.begin(), warsaw.end(), "варшава -- уласн. варшава"), warsaw.end());
}

}  // namespace
}  // namespace kardyl::apertium
