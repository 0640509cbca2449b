// Input made to be slow: a long query whose bytes fill the text, so that nearly every place is a
// candidate that fails late. Finding the first occurrence must still take time in proportion to
// the text, whatever the query.
#include <gtest/gtest.h>

#include <string>

#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/SimdLevels.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinCpuTime.h"

namespace kardyl {
namespace {

using testing::simdLevelsToTest;
using testing::SimdLimit;
using testing::simdName;
using testing::withinCpuTime;

// Runs of `run` "a" each ended by a "b", `bytes` in all: a query of `run` + 1 "a" occurs nowhere,
// yet almost every place starts a match that fails only at the next "b".
std::string runsOfA(std::size_t run, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + run + 1);
  while (text.size() < bytes) text.append(run, 'a').push_back('b');
  return text;
}

constexpr unsigned kCpuSeconds = 10;  // the linear search needs well under a second

TEST(CraftedInput, ByteSearchStaysLinearOnADenseLongQuery) {
  const std::string query(100'000, 'a');
  const std::string text = runsOfA(query.size() - 1, std::size_t{16} << 20) + query;
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = begin + text.size();
  for (const Simd level : simdLevelsToTest()) {
    SimdLimit limit(level);
    EXPECT_TRUE(withinCpuTime(kCpuSeconds, [&] {
      return findBytes(begin, end, query) == end - query.size();
    })) << simdName(level);
  }
}

TEST(CraftedInput, SearchFromRussianStaysLinearOnADenseLongQuery) {
  testing::TempDir dir;
  const std::string query(100'000, 'a');
  // Lines just under a megabyte, each read whole from the buffer.
  std::string stored = testing::storedLines({"x"});
  for (int line = 0; line < 64; ++line)
    stored += encodeBytes("[m1]" + runsOfA(query.size() - 1, 900'000)) + "\r\n";
  stored += "\r\n";
  const std::string path = dir.write("dense.mzl", stored);
  EXPECT_TRUE(withinCpuTime(kCpuSeconds, [&] {
    DictionaryFile file;
    file.assign(path);
    testing::RecordingResults results;
    testing::RecordingStatus status;
    const LookupRequest request{query, false, Direction::FromRussian, results, status, {}};
    return !runLookup(file, request).found;
  }));
}

}  // namespace
}  // namespace kardyl
