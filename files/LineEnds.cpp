/*
 * Turns CR and LF bytes into bit masks, 64 bytes at a time, and turns those masks into either a
 * list of CR addresses or a bit index with the offsets of empty lines. The two loops are templates
 * over a byte comparer, so the portable, AVX2 and AVX-512 versions share one logic and differ only
 * in how a mask is made. The public functions at the end choose a version on each call and pass
 * their arguments through. Each step reads a full 64 bytes, so the caller must provide the
 * readable bytes after the end and the spare list room that the header asks for.
 */
#include "files/LineEnds.h"

#include <cstring>

#include "files/LineRules.h"
#include "files/Simd.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kardyl {

namespace {

using lines::kCarriageReturn;
using lines::kLineFeed;

// The mask with only the lowest `count` bits kept.
[[gnu::always_inline]] inline std::uint64_t lowBits(std::uint64_t mask, std::size_t count) {
  // A shift by 64 is undefined, so a full chunk returns early. With 3 bytes left the kept part is
  // mask & 0b111, which drops matches in the bytes past the end.
  return count >= 64 ? mask : mask & ((std::uint64_t{1} << count) - 1);
}

// Appends base + i for every set bit i of `bits`, lowest first. Four places are written
// whatever the count (the list has room for them), which keeps the usual case of a few lines
// per 64 bytes free of hard-to-predict branches.
[[gnu::always_inline]] inline const unsigned char** appendPlaces(std::uint64_t bits,
                                                                 const unsigned char* base,
                                                                 const unsigned char** out) {
  // The top bit only shows once the real ones are used up, for the unused places.
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const int count = std::popcount(bits);
  const unsigned char** const last = out + count;
  // For bits 0b100100 this writes base + 2, base + 5 and twice base + 63, and the result is out +
  // 2, so the next call overwrites the two fillers.
  for (int i = 0; i < 4; ++i) {
    *out++ = base + std::countr_zero(bits | kTop);
    bits &= bits - 1;
  }
  // Runs only for five or more set bits; with fewer, `out` has already reached or passed `last`.
  while (out < last) {
    *out++ = base + std::countr_zero(bits);
    bits &= bits - 1;
  }
  return last;
}

// Bit i set where p[i] == byte, for the 64 bytes from p: one type a level.
struct PortableBytes {
  [[gnu::always_inline]] static std::uint64_t equal(const unsigned char* p, unsigned char byte) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    auto bits = [&](int at) {
      __m128i block;
      std::memcpy(&block, p + at, sizeof block);
      return static_cast<std::uint64_t>(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted))));
    };
    // Each movemask fills only the low 16 bits, so the four parts cannot overlap once shifted.
    return bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
#else
    std::uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) mask |= std::uint64_t{p[i] == byte} << i;
    return mask;
#endif
  }
};

#if defined(__x86_64__)
struct Avx2Bytes {
  KARDYL_TARGET_AVX2 static std::uint64_t equal(const unsigned char* p, unsigned char byte) {
    const __m256i wanted = _mm256_set1_epi8(static_cast<char>(byte));
    __m256i low, high;
    std::memcpy(&low, p, sizeof low);
    std::memcpy(&high, p + 32, sizeof high);
    // The movemask result is an int whose sign bit stands for byte 31; without the cast to
    // unsigned, widening it would set all the upper 32 bits.
    const auto lowHalf =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto highHalf =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return std::uint64_t{lowHalf} | std::uint64_t{highHalf} << 32;
  }
};

struct Avx512Bytes {
  KARDYL_TARGET_AVX512 static std::uint64_t equal(const unsigned char* p, unsigned char byte) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8(static_cast<char>(byte)));
  }
};
#endif

template <class Bytes>
[[gnu::always_inline]] inline LineEndList listWith(const unsigned char* from,
                                                   const unsigned char* end,
                                                   const unsigned char** out,
                                                   const unsigned char** full) noexcept {
  // `full` is tested only between chunks, and one chunk can add 64 entries, hence the slack behind
  // it. A chunk is always listed completely, so a caller can resume at the returned `from` without
  // losing or repeating a CR.
  while (from < end && out < full) {
    const std::uint64_t bits = Bytes::equal(from, kCarriageReturn);
    out = appendPlaces(lowBits(bits, static_cast<std::size_t>(end - from)), from, out);
    from += 64;
  }
  return {from, out};
}

// The stretch's carried state from one 64-byte chunk to the next.
struct IndexState {
  // Only the top two CR bits and the top LF bit are used, as the empty-line test looks back two
  // bytes at most. Both start at zero, so a CR at the very first byte is not listed as empty.
  std::uint64_t crBefore = 0;  // CR and LF bits of the chunk before
  std::uint64_t lfBefore = 0;
  std::uint32_t* empty;
};

// Adds one chunk, at `offset` in the stretch, to the index. One empty line is written whatever
// the count (the list has room for it), which keeps the usual case of none or one per chunk free
// of hard-to-predict branches.
[[gnu::always_inline]] inline void indexChunk(std::uint64_t cr, std::uint64_t lf,
                                              std::size_t offset, std::uint64_t* crBits,
                                              IndexState& state) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  crBits[offset / 64] = cr;
  // Shifting left moves each byte's bit to its successor, and the previous chunk fills the gap: a
  // CR in its byte 63 becomes bit 0 here and bit 1 in crBefore2.
  const std::uint64_t crBefore1 = cr << 1 | state.crBefore >> 63;
  const std::uint64_t crBefore2 = cr << 2 | state.crBefore >> 62;
  const std::uint64_t lfBefore1 = lf << 1 | state.lfBefore >> 63;
  // For CR LF CR at bytes 0 to 2, cr is 0b101, lfBefore1 0b100 and crBefore2 0b10100, which leaves
  // 0b100: the second CR ends an empty line.
  std::uint64_t empty = lines::emptyLineEnds(cr, crBefore1, lfBefore1, crBefore2);
  state.crBefore = cr;
  state.lfBefore = lf;
  const auto base = static_cast<std::uint32_t>(offset);
  *state.empty = base + static_cast<std::uint32_t>(std::countr_zero(empty | kTop));
  // Without an empty line the pointer stays, and the next chunk overwrites the filler just
  // written.
  state.empty += empty != 0;
  empty &= empty - 1;
  while (empty != 0) {
    *state.empty++ = base + static_cast<std::uint32_t>(std::countr_zero(empty));
    empty &= empty - 1;
  }
}

void finishIndex(std::size_t size, const IndexState& state, LineEndIndex& index) {
  const std::size_t words = (size + 63) / 64;
  // nextLineEnd also reads the word after the one holding its offset. With 64 bytes and offset 64
  // it reads words 1 and 2, so both must be zero.
  index.crBits[words] = 0;
  index.crBits[words + 1] = 0;
  index.emptyCount = static_cast<std::size_t>(state.empty - index.empty);
}

template <class Bytes>
[[gnu::always_inline]] inline void indexWith(const unsigned char* from, const unsigned char* end,
                                             LineEndIndex& index) noexcept {
  IndexState state{0, 0, index.empty};
  const auto size = static_cast<std::size_t>(end - from);
  for (std::size_t offset = 0; offset < size; offset += 64) {
    const unsigned char* p = from + offset;
    indexChunk(lowBits(Bytes::equal(p, kCarriageReturn), size - offset),
               lowBits(Bytes::equal(p, kLineFeed), size - offset), offset, index.crBits, state);
  }
  finishIndex(size, state, index);
}

using ListVersion = LineEndList (*)(const unsigned char*, const unsigned char*,
                                    const unsigned char**, const unsigned char**) noexcept;
using IndexVersion = void (*)(const unsigned char*, const unsigned char*, LineEndIndex&) noexcept;

LineEndList listPortable(const unsigned char* from, const unsigned char* end,
                         const unsigned char** out, const unsigned char** full) noexcept {
  return listWith<PortableBytes>(from, end, out, full);
}
void indexPortable(const unsigned char* from, const unsigned char* end,
                   LineEndIndex& index) noexcept {
  indexWith<PortableBytes>(from, end, index);
}
#if defined(__x86_64__)
KARDYL_SIMD_AVX2 LineEndList listAvx2(const unsigned char* from, const unsigned char* end,
                                      const unsigned char** out,
                                      const unsigned char** full) noexcept {
  return listWith<Avx2Bytes>(from, end, out, full);
}
KARDYL_SIMD_AVX512 LineEndList listAvx512(const unsigned char* from, const unsigned char* end,
                                          const unsigned char** out,
                                          const unsigned char** full) noexcept {
  return listWith<Avx512Bytes>(from, end, out, full);
}
KARDYL_SIMD_AVX2 void indexAvx2(const unsigned char* from, const unsigned char* end,
                                LineEndIndex& index) noexcept {
  indexWith<Avx2Bytes>(from, end, index);
}
KARDYL_SIMD_AVX512 void indexAvx512(const unsigned char* from, const unsigned char* end,
                                    LineEndIndex& index) noexcept {
  indexWith<Avx512Bytes>(from, end, index);
}
#else
// Without x86-64 the other names stand for the portable functions, so the selection below needs no
// conditional code.
constexpr ListVersion listAvx2 = listPortable, listAvx512 = listPortable;
constexpr IndexVersion indexAvx2 = indexPortable, indexAvx512 = indexPortable;
#endif

}  // namespace

LineEndList listLineEnds(const unsigned char* from, const unsigned char* end,
                         const unsigned char** out, const unsigned char** full) noexcept {
  return versionForSimd<ListVersion>(listPortable, listAvx2, listAvx512)(from, end, out, full);
}

void indexLineEnds(const unsigned char* from, const unsigned char* end,
                   LineEndIndex& index) noexcept {
  versionForSimd<IndexVersion>(indexPortable, indexAvx2, indexAvx512)(from, end, index);
}

}  // namespace kardyl
