// A dictionary that another process cuts short in the middle of a look-up: the look-up ends
// with the short-file error and lists nothing that was not in the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangePlan.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Dict.h"
#include "tests/support/FailureOf.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::failureOf;
using testing::RecordingStatus;
using testing::runInChild;
using testing::TempDir;

// Cuts the dictionary to `size` bytes from another process when the first line is listed.
class CuttingResults : public testing::RecordingResults {
 public:
  CuttingResults(std::string path, std::uint64_t size) : path_(std::move(path)), size_(size) {}

 protected:
  void doAddLine(std::string_view line) override {
    RecordingResults::doAddLine(line);
    if (cut_) return;
    cut_ = true;
    const auto end = runInChild(
        [&] { return ::truncate(path_.c_str(), static_cast<off_t>(size_)) == 0 ? 0 : 1; });
    ASSERT_TRUE(end.exited && end.status == 0);
  }

 private:
  std::string path_;
  std::uint64_t size_;
  bool cut_ = false;
};

struct Cut {
  const char* name;
  Direction direction;
  std::uint64_t to;
  bool inRanges = false;  // the file cut in two ranges searched at once
  friend void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }
};

class ShrinkingDictionary : public ::testing::TestWithParam<Cut> {};

TEST_P(ShrinkingDictionary, LookupEndsWithTheShortFileError) {
  const Cut& c = GetParam();
  // From Russian, cards of one translation line each, every one of them a hit; from Belarusian,
  // one card of many translation lines.
  const bool fromRussian = c.direction == Direction::FromRussian;
  const std::string end = "\r\n";
  const std::string head = encodeBytes(cp("хата")) + end;
  const std::string translation = encodeBytes(cp("[m1][t]дом[/t]")) + end;
  std::string stored = head;
  for (int i = 0; i < 200000; ++i) stored += fromRussian ? translation + end + head : translation;
  TempDir dir;
  const std::string path = dir.write("d.mzl", stored);
  const RangePolicy ranges =
      c.inRanges
          ? RangePolicy::cutNear({stored.size() / 2}, RangeRoom{std::size_t{1} << 20, 100'000})
          : RangePolicy::cutNear({}, RangeRoom{});
  DictionaryFile dictionary;
  dictionary.assign(path);
  CuttingResults results(path, c.to);
  RecordingStatus status;
  const std::string query = cp(fromRussian ? "дом" : "хата");
  const LookupRequest request{query, false, c.direction, results, status, {}};
  const std::string expected = failureOf([] { throwInOut(io::kReadBeyondEnd); });
  EXPECT_EQ(failureOf([&] { runLookup(dictionary, request, ranges); }), expected);
  // Every line listed came from the file, none from bytes it no longer had.
  for (const std::string& line : results.lines)
    EXPECT_EQ(line, cp(fromRussian ? "хата -- дом" : "дом"));
}

INSTANTIATE_TEST_SUITE_P(
    Lookup, ShrinkingDictionary,
    ::testing::Values(Cut{"from_russian_to_nothing", Direction::FromRussian, 0},
                      Cut{"from_russian_to_a_page", Direction::FromRussian, 4096},
                      Cut{"from_belarusian_to_nothing", Direction::FromBelarusian, 0},
                      // The file searched in two ranges at once, cut short within the first.
                      Cut{"from_russian_in_ranges_to_a_page", Direction::FromRussian, 4096, true},
                      Cut{"from_belarusian_in_ranges_to_nothing", Direction::FromBelarusian, 0,
                          true}),
    [](const auto& p) { return std::string(p.param.name); });

// Cut short within the second of two ranges, which may have read past the new end already: the
// look-up gives what one search through the file as it now is gives, as a look-up that had not
// yet read so far would.
TEST(ShrinkingDictionaryInRanges, CutWithinALaterRangeEndsAsTheShorterFile) {
  const std::string card = testing::storedLines({"хата", "[m1][t]дом[/t]", ""});
  std::string stored;
  for (int i = 0; i < 200000; ++i) stored += card;
  TempDir dir;
  const std::string path = dir.write("d.mzl", stored);
  const std::uint64_t cut = stored.size() * 3 / 4 + 5;  // inside a card
  const RangePolicy ranges =
      RangePolicy::cutNear({stored.size() / 2}, RangeRoom{std::size_t{8} << 20, 200'000});
  DictionaryFile dictionary;
  dictionary.assign(path);
  CuttingResults results(path, cut);
  RecordingStatus status;
  const std::string query = cp("дом");
  const LookupRequest request{query, false, Direction::FromRussian, results, status, {}};
  EXPECT_EQ(failureOf([&] { runLookup(dictionary, request, ranges); }), "no error");

  testing::RecordingResults plain;
  const LookupRequest again{query, false, Direction::FromRussian, plain, status, {}};
  runLookup(dictionary, again, RangePolicy::cutNear({}, RangeRoom{}));
  EXPECT_EQ(results.lines, plain.lines);
}

}  // namespace
}  // namespace kardyl
