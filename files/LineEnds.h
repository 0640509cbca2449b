#pragma once
// Finds line ends (CR bytes) 64 bytes at a time, so that splitting a buffer into lines costs a
// list entry or a bit scan per line instead of a library call per line.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kardyl {

// Space the list must have after its `full` mark: one 64-byte step can add that many entries.
inline constexpr std::size_t kLineEndSlack = 64;
// Bytes that must be readable after `end`: every step reads 64 bytes, even near the end.
inline constexpr std::size_t kLineEndReadAhead = 64;

struct LineEndList {
  const unsigned char* scanned;  // where looking stopped (can lie up to 63 bytes past `end`)
  const unsigned char** last;    // one past the last entry written
};

// Lists, in order, the places of the CRs in [from, end), writing from `out` on, until the end is
// reached or the list has reached `full`. Uses AVX2 where the processor has it.
LineEndList listLineEnds(const unsigned char* from, const unsigned char* end,
                         const unsigned char** out, const unsigned char** full) noexcept;

// The line ends of a stretch of data, as bits, and the places of its empty lines.
struct LineEndIndex {
  // Bit i of word k is set when byte 64 k + i of the stretch is a CR; after the last word of
  // the stretch come two more words of zeros.
  std::uint64_t* crBits;
  // Offsets from the start of the stretch of the CRs that end an empty line, in order.
  std::uint32_t* empty;
  std::size_t emptyCount;
};

// Room the two lists of indexLineEnds need for a stretch of `bytes` bytes.
inline constexpr std::size_t lineEndBitWords(std::size_t bytes) {
  return (bytes + 63) / 64 + 2;
}
inline constexpr std::size_t emptyLineRoom(std::size_t bytes) {
  return bytes + 1;
}

// Fills in the index of [from, end), which holds fewer than 2^32 bytes and whose first byte
// starts a line. A CR ends an empty line when it comes right after another line end (a CR, or a
// CR and one LF); for a CR in the first two bytes, whose bytes before are not known, that is not
// to be relied on. Uses AVX2 where the processor has it.
void indexLineEnds(const unsigned char* from, const unsigned char* end,
                   LineEndIndex& index) noexcept;

// The offset of the first CR at or after `offset` in a stretch of `bytes` bytes indexed as
// above, or `bytes` when there is none.
inline std::size_t nextLineEnd(const std::uint64_t* crBits, std::size_t bytes,
                               std::size_t offset) noexcept {
  std::size_t word = offset / 64;
  const auto bit = static_cast<unsigned>(offset % 64);
  // The 64 bits from `offset` on, taken across two words without a branch.
  const std::uint64_t bits = crBits[word] >> bit | (crBits[word + 1] << 1) << (63 - bit);
  if (bits != 0) return offset + static_cast<std::size_t>(std::countr_zero(bits));
  // A long line: the rest of the next word and the words after it.
  const std::size_t words = (bytes + 63) / 64;
  for (++word; word < words; ++word) {
    if (crBits[word] != 0)
      return word * 64 + static_cast<std::size_t>(std::countr_zero(crBits[word]));
  }
  return bytes;
}

}  // namespace kardyl
