// A large dictionary is searched in ranges at the same time: whatever the places it is cut at and
// however little a later range may hold, both searches give what one search through the whole
// file gives, lines, statuses and errors alike.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangePlan.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestSize.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::RecordingResults;
using testing::RecordingStatus;
using testing::TempDir;

// Small cards with every kind of slip a file can hold, so that a cut can land anywhere: lone
// CRs, extra LFs, empty head-words, lines that are not cards, runs of empty lines, lines longer
// than a small buffer, a 0x1A, a last line without its line end.
std::string dictionary(std::mt19937& rng, int cards) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const char* words[] = {"дом", "кот", "дом (кот)", "домик", "хата", "«дом»", "x"};
  std::string stored;
  const auto line = [&](const std::string& plain) {
    stored += encodeBytes(plain);
    const char* ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\r\n\n", "\n\r\n"};
    stored += ends[pick(6)];
  };
  for (int card = 0; card < cards; ++card) {
    line(pick(8) == 0 ? "" : pick(4) == 0 ? cp("хата") : "w" + std::to_string(card));
    for (std::size_t t = pick(3) + 1; t > 0; --t) {
      std::string body = cp(words[pick(7)]);
      if (pick(6) == 0) body += std::string(150, 'q') + " " + cp("дом");
      line((pick(6) == 0 ? "[m2][t]" : "[m1][t]") + body + "[/t]");
    }
    for (std::size_t empty = pick(9) == 0 ? 2 : 1; empty > 0; --empty) line("");
  }
  if (pick(4) == 0) stored.resize(stored.size() - pick(stored.size() / 4));
  if (pick(4) == 0) stored.insert(pick(stored.size()), "\x1A");
  return stored;
}

struct Outcome {
  std::vector<std::string> lines;
  std::vector<std::string> statuses;
  bool found = false;
  std::string error;
  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.found ? "found" : "not found") << ", error \"" << o.error << "\", lines:";
    for (const std::string& line : o.lines) *os << "\n  " << ::testing::PrintToString(line);
  }
};

Outcome search(const std::string& path, std::size_t block, Direction direction,
               const std::string& query, const RangePolicy& ranges) {
  TextFile file(block);
  file.assign(path);
  RecordingResults results;
  RecordingStatus status;
  Outcome out;
  try {
    file.reset();
    out.found = direction == Direction::FromBelarusian
                    ? searchFromBelarusian(file, query, results, status, ranges)
                    : searchFromRussian(file, query, results, status, ranges);
  } catch (const Error& e) {
    out.error = e.what();
  }
  out.lines = results.lines;
  out.statuses = status.history;
  return out;
}

// Never cut: one search through the whole file.
const RangePolicy kUncut = RangePolicy::cutNear({}, RangeRoom{std::size_t{1} << 20, 100'000});

struct Query {
  Direction direction;
  std::string text;
};

std::vector<Query> queries() {
  return {{Direction::FromRussian, cp("дом")}, {Direction::FromRussian, cp("кот")},
          {Direction::FromRussian, cp("нет")}, {Direction::FromBelarusian, cp("хата")},
          {Direction::FromBelarusian, "w7"},   {Direction::FromBelarusian, cp("няма")},
          {Direction::FromRussian, "\x05[m2"}};
}

constexpr RangeRoom kWideRoom{std::size_t{1} << 20, 100'000};

TEST(RangeSearch, EveryCuttingPlaceGivesWhatOneSearchGives) {
  TempDir dir;
  std::mt19937 rng(19);
  for (int round = 0; round < testing::testSize(4, 1); ++round) {
    const std::string stored = dictionary(rng, 8);
    const std::string path = dir.write("d.mzl", stored);
    for (const std::size_t block : {TextFile::kBlockBytes, std::size_t{97}}) {
      for (const Query& query : queries()) {
        const Outcome whole = search(path, block, query.direction, query.text, kUncut);
        // Every place; with KARDYL_SMALL_TESTS, every fifth.
        const auto step = testing::testSize<std::uint64_t>(1, 5);
        for (std::uint64_t place = 1; place < stored.size(); place += step) {
          // With room for every line, and with room for one line at most.
          for (const RangeRoom room : {kWideRoom, RangeRoom{64, 1}}) {
            ASSERT_EQ(search(path, block, query.direction, query.text,
                             RangePolicy::cutNear({place}, room)),
                      whole)
                << "round " << round << " block " << block << " query " << query.text
                << " cut near " << place << " room " << room.lines;
          }
        }
      }
    }
  }
}

TEST(RangeSearch, ManyRangesGiveWhatOneSearchGives) {
  TempDir dir;
  std::mt19937 rng(22);
  for (int round = 0; round < testing::testSize(12, 3); ++round) {
    const std::string stored = dictionary(rng, 60);
    const std::string path = dir.write("d.mzl", stored);
    for (const Query& query : queries()) {
      const Outcome whole = search(path, 113, query.direction, query.text, kUncut);
      for (int cut = 0; cut < 40; ++cut) {
        std::vector<std::uint64_t> places;
        for (std::size_t n = 1 + rng() % 5; n > 0; --n) places.push_back(rng() % stored.size());
        const RangeRoom room = cut % 2 == 0 ? kWideRoom : RangeRoom{200, 3};
        const RangePolicy ranges =
            RangePolicy::cutNear(places, room, static_cast<unsigned>(cut % 4));
        ASSERT_EQ(search(path, 113, query.direction, query.text, ranges), whole)
            << "round " << round << " query " << query.text << " cut " << cut << " near "
            << ::testing::PrintToString(places);
      }
    }
  }
}

TEST(RangeSearch, TheFullListErrorComesAfterTheSameLines) {
  // More hits than the results list holds, each card a hit; the error ends both searches after
  // the same lines wherever the file is cut and however little a later range may hold.
  TempDir dir;
  const std::string card = testing::storedLines({"хата", "[m1][t]дом[/t]", ""});
  std::string stored;
  for (std::size_t i = 0; i <= ResultsList::kCapacityLines; ++i) stored += card;
  const std::string path = dir.write("d.mzl", stored);
  const Outcome whole =
      search(path, TextFile::kBlockBytes, Direction::FromRussian, cp("дом"), kUncut);
  ASSERT_FALSE(whole.error.empty());
  for (const std::uint64_t place : {std::uint64_t{1}, stored.size() / 3, stored.size() - 40}) {
    for (const RangeRoom room : {kWideRoom, RangeRoom{std::size_t{1} << 16, 1000}}) {
      const RangePolicy ranges = RangePolicy::cutNear({place, stored.size() / 2}, room);
      ASSERT_EQ(search(path, TextFile::kBlockBytes, Direction::FromRussian, cp("дом"), ranges),
                whole)
          << "cut near " << place << " room " << room.lines;
    }
  }
}

}  // namespace
}  // namespace kardyl
