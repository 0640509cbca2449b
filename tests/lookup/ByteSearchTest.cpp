/*
 * Compares findBytes with std::search on random texts, then with positions counted by hand, at
 * each level that simdLevelsToTest returns. The generator has a fixed seed, so a failing round
 * comes up again when the same levels are run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "lookup/ByteSearch.h"
#include "tests/support/SimdLevels.h"

namespace kardyl {
namespace {

using testing::simdLevelsToTest;
using testing::SimdLimit;
using testing::simdName;

TEST(ByteSearch, FindsTheFirstWholeOccurrenceInsideTheRange) {
  std::mt19937 rng(3);
  for (const Simd level : simdLevelsToTest()) {
    SimdLimit limit(level);
    for (int round = 0; round < 3000; ++round) {
      // A two- or three-letter alphabet makes near misses and overlapping hits common.
      const unsigned letters = 2 + static_cast<unsigned>(rng() % 2);
      const std::size_t size = rng() % 300;
      // Exactly the bytes searched, so that a read outside them shows under the sanitizers.
      auto hay = std::make_unique<unsigned char[]>(size);
      for (std::size_t i = 0; i < size; ++i)
        hay[i] = static_cast<unsigned char>('a' + rng() % letters);
      // Needles of 0 to 79 bytes meet texts of 0 to 299, so empty needles and needles longer than
      // the text both occur.
      std::string needle(rng() % 80, '\0');
      for (char& c : needle) c = static_cast<char>('a' + rng() % letters);
      if (rng() % 3 == 0 && size > 0) {
        // Plant the needle, possibly running into the end.
        const std::size_t at = rng() % size;
        for (std::size_t i = 0; i < needle.size() && at + i < size; ++i)
          hay[at + i] = static_cast<unsigned char>(needle[i]);
      }
      const unsigned char* const begin = hay.get();
      const unsigned char* const end = begin + size;
      const unsigned char* expected = std::search(begin, end, needle.begin(), needle.end());
      // std::search reports a miss as end, findBytes as nullptr. An empty needle is left out
      // because it matches at begin, which equals end when the text is empty too.
      if (expected == end && !needle.empty()) expected = nullptr;
      ASSERT_EQ(findBytes(begin, end, needle), expected)
          << simdName(level) << " round " << round << " needle " << needle;
    }
  }
}

TEST(ByteSearch, HighBytesAndEmptyRanges) {
  const std::string hay = "\xFF\xFE\x0D\xFF\xFE\xFF";
  const auto* p = reinterpret_cast<const unsigned char*>(hay.data());
  for (const Simd level : simdLevelsToTest()) {
    SimdLimit limit(level);
    // The FE at index 1 is followed by 0D, so the first whole match starts at 4.
    EXPECT_EQ(findBytes(p, p + hay.size(), "\xFE\xFF"), p + 4) << simdName(level);
    EXPECT_EQ(findBytes(p, p + hay.size(), "\x0D"), p + 2) << simdName(level);
    EXPECT_EQ(findBytes(p, p, "\xFF"), nullptr) << simdName(level);
    EXPECT_EQ(findBytes(p, p + 1, ""), p) << simdName(level);
  }
}

}  // namespace
}  // namespace kardyl
