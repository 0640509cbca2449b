// Dictionaries of realistic cards, large enough to fill many buffers, with the slips a real file
// can hold: both searches must give what the plain line-by-line reading gives, with every buffer
// size and every vector instruction level.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/ReferenceLookup.h"
#include "tests/support/SimdLevels.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestSize.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::RecordingResults;
using testing::RecordingStatus;
using testing::simdLevelsToTest;
using testing::SimdLimit;
using testing::simdName;
using testing::TempDir;

const std::vector<std::string>& words() {
  static const std::vector<std::string> all = {cp("дом"),  cp("домик"),  cp("кот"), cp("жилище"),
                                               cp("изба"), cp("хата"),   cp("Дом"), cp("«дом»"),
                                               "x",        cp("здание"), cp("а"),   cp("дом1")};
  return all;
}

// Builds the stored bytes of a dictionary of about `cards` cards. `slips` is how many cards in
// a thousand go wrong in some way.
std::string dictionary(std::mt19937& rng, int cards, int slips) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const auto slip = [&] { return static_cast<int>(rng() % 1000) < slips; };
  std::string stored;
  const auto line = [&](const std::string& plain) {
    stored += encodeBytes(plain);
    if (slip()) {
      // A lone CR, a CR followed by an extra LF, or an LF inside the line.
      const char* ends[] = {"\r", "\r\n\n", "\n\r\n"};
      stored += ends[pick(3)];
    } else {
      stored += "\r\n";
    }
  };
  for (int card = 0; card < cards; ++card) {
    if (card == cards / 2)
      line(cp("сярэдзіна"));
    else
      line(slip() ? "" : cp("слова") + std::to_string(card));
    const std::size_t translations = 1 + pick(4);
    for (std::size_t t = 0; t < translations; ++t) {
      std::string body;
      for (std::size_t w = pick(6); w > 0; --w) {
        body += words()[pick(words().size())];
        body += pick(5) == 0 ? " (" : pick(2) == 0 ? ", " : " ";
      }
      // Now and then a line long enough to cross a buffer or a stretch of the index.
      if (slip() && pick(4) == 0) body += std::string(20'000 + pick(60'000), 'q');
      const bool marked = t == 0 && !slip();
      line((marked ? "[m1][t]" : "[m2][t]") + body + "[/t]");
    }
    if (!slip())
      line("");
    else if (pick(2) == 0)
      line(""), line("");  // an extra empty line puts the reading off
  }
  if (slip()) stored.resize(stored.size() - pick(std::min<std::size_t>(stored.size(), 40)));
  if (slip())
    stored.insert(stored.size() - pick(std::min<std::size_t>(stored.size(), 4000)), "\x1A");
  return stored;
}

struct Outcome {
  std::vector<std::string> lines;
  std::vector<std::string> statuses;
  bool found = false;
  bool operator==(const Outcome&) const = default;
};

Outcome search(const std::string& path, std::size_t block, Direction direction,
               const std::string& query) {
  TextFile file(block);
  file.assign(path);
  file.reset();
  RecordingResults results;
  RecordingStatus status;
  Outcome out;
  out.found = direction == Direction::FromBelarusian
                  ? searchFromBelarusian(file, query, results, status)
                  : searchFromRussian(file, query, results, status);
  out.lines = results.lines;
  out.statuses = status.history;
  return out;
}

TEST(SearchAtScale, LargeDictionariesWithSlipsAgreeWithPlainReading) {
  TempDir dir;
  std::mt19937 rng(2024);
  // "\x05" is stored as an LF: that query starts inside line ends, and at lines that begin with
  // an LF of their own.
  const std::vector<std::string> russian = {cp("дом"), cp("кот"), cp("изба"), cp("нет"),
                                            "\x05[m2", "\x08",    ""};
  const std::vector<std::string> belarusian = {cp("сярэдзіна"), cp("слова7"), cp("няма"), ""};
  const std::size_t blocks[] = {TextFile::kBlockBytes, 70'001, 4'099};
  for (const int slips : {0, 5, 60}) {
    const std::string stored = dictionary(rng, testing::testSize(6'000, 300), slips);
    const std::string path = dir.write("big.mzl", stored);
    for (const std::string& query : russian) {
      const auto reference = testing::referenceFromRussian(stored, query);
      const Outcome expected{reference.lines, reference.statuses, reference.found};
      for (const Simd level : simdLevelsToTest()) {
        SimdLimit limit(level);
        for (const std::size_t block : blocks)
          ASSERT_EQ(search(path, block, Direction::FromRussian, query), expected)
              << "slips " << slips << " query " << query << " " << simdName(level) << " block "
              << block;
      }
    }
    for (const std::string& query : belarusian) {
      const auto reference = testing::referenceFromBelarusian(stored, query);
      const Outcome expected{reference.lines, reference.statuses, reference.found};
      for (const Simd level : simdLevelsToTest()) {
        SimdLimit limit(level);
        for (const std::size_t block : blocks)
          ASSERT_EQ(search(path, block, Direction::FromBelarusian, query), expected)
              << "slips " << slips << " query " << query << " " << simdName(level) << " block "
              << block;
      }
    }
  }
}

}  // namespace
}  // namespace kardyl
