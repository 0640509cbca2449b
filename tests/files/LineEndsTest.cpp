#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/LineEnds.h"
#include "files/LineRules.h"
#include "tests/support/SimdLevels.h"

namespace kardyl {
namespace {

using testing::simdLevelsToTest;
using testing::SimdLimit;
using testing::simdName;

// Random bytes rich in CR and LF, with the read-ahead room the scanners may use after the end
// filled with CRs that must never be reported.
std::vector<unsigned char> randomText(std::mt19937& rng, std::size_t size) {
  std::vector<unsigned char> bytes(size + kLineEndReadAhead, 0x0D);
  const unsigned char alphabet[] = {0x0D, 0x0A, 'a', 'b', 0x0D, 0xE0};
  const std::size_t spread = 1 + rng() % 40;  // from dense line ends to long lines
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = rng() % spread == 0 ? alphabet[rng() % 2] : alphabet[2 + rng() % 4];
  return bytes;
}

// The plain rule, byte by byte: a CR ends an empty line when it starts a line itself.
bool isEmptyLineEnd(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] == lines::kCarriageReturn && lines::endsEmptyLine(b.data() + at, b.data());
}

TEST(LineEnds, ListingFindsEveryCrInOrderAndStopsWhenFull) {
  std::mt19937 rng(7);
  for (const Simd level : simdLevelsToTest()) {
    SimdLimit limit(level);
    for (int round = 0; round < 300; ++round) {
      const std::size_t size = rng() % 700;
      const auto bytes = randomText(rng, size);
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] == 0x0D) expected.push_back(i);
      // A small list forces several calls that go on where the last one stopped.
      const std::size_t room = 1 + rng() % 90;
      std::vector<const unsigned char*> list(room + kLineEndSlack);
      std::vector<std::size_t> got;
      const unsigned char* from = bytes.data();
      const unsigned char* const end = bytes.data() + size;
      while (from < end) {
        const LineEndList found = listLineEnds(from, end, list.data(), list.data() + room);
        for (auto p = list.data(); p != found.last; ++p)
          got.push_back(static_cast<std::size_t>(*p - bytes.data()));
        from = found.scanned;
      }
      ASSERT_EQ(got, expected) << simdName(level) << " round " << round;
    }
  }
}

TEST(LineEnds, IndexHoldsEveryCrAndTheEmptyLinesThePlainRuleFinds) {
  std::mt19937 rng(11);
  for (const Simd level : simdLevelsToTest()) {
    SimdLimit limit(level);
    for (int round = 0; round < 300; ++round) {
      const std::size_t size = rng() % 900;
      const auto bytes = randomText(rng, size);
      std::vector<std::uint64_t> bits(lineEndBitWords(size));
      std::vector<std::uint32_t> empty(emptyLineRoom(size));
      LineEndIndex index{bits.data(), empty.data(), 0};
      indexLineEnds(bytes.data(), bytes.data() + size, index);

      std::vector<std::uint32_t> expectedEmpty;
      // The two bytes before the start are unknown: empty lines are only told from byte 2 on.
      for (std::size_t i = 2; i < size; ++i)
        if (isEmptyLineEnd(bytes, i)) expectedEmpty.push_back(static_cast<std::uint32_t>(i));
      std::vector<std::uint32_t> gotEmpty(index.empty, index.empty + index.emptyCount);
      std::erase_if(gotEmpty, [](std::uint32_t at) { return at < 2; });
      ASSERT_EQ(gotEmpty, expectedEmpty) << simdName(level) << " round " << round;

      for (std::size_t from = 0; from <= size; ++from) {
        std::size_t next = from;
        while (next < size && bytes[next] != 0x0D) ++next;
        ASSERT_EQ(nextLineEnd(index.crBits, size, from), next)
            << simdName(level) << " round " << round << " from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace kardyl
