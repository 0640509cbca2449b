#include "files/LineEnds.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kardyl {

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;

// The mask with only the lowest `count` bits kept.
[[gnu::always_inline]] inline std::uint64_t lowBits(std::uint64_t mask, std::size_t count) {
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
  for (int i = 0; i < 4; ++i) {
    *out++ = base + std::countr_zero(bits | kTop);
    bits &= bits - 1;
  }
  while (out < last) {
    *out++ = base + std::countr_zero(bits);
    bits &= bits - 1;
  }
  return last;
}

[[gnu::always_inline]] inline std::uint64_t carriageReturns(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  auto bits = [&](int at) {
    __m128i block;
    std::memcpy(&block, p + at, sizeof block);
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr))));
  };
  return bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
#else
  std::uint64_t mask = 0;
  for (unsigned i = 0; i < 64; ++i) mask |= std::uint64_t{p[i] == kCarriageReturn} << i;
  return mask;
#endif
}

LineEndList listPlain(const unsigned char* from, const unsigned char* end,
                      const unsigned char** out, const unsigned char** full) noexcept {
  while (from < end && out < full) {
    out = appendPlaces(lowBits(carriageReturns(from), static_cast<std::size_t>(end - from)), from,
                       out);
    from += 64;
  }
  return {from, out};
}

#if defined(__x86_64__)
#define KARDYL_AVX2 __attribute__((target("avx2,bmi,popcnt")))

[[gnu::always_inline]] KARDYL_AVX2 inline std::uint64_t carriageReturnsAvx2(
    const unsigned char* p) {
  const __m256i cr = _mm256_set1_epi8(static_cast<char>(kCarriageReturn));
  __m256i low, high;
  std::memcpy(&low, p, sizeof low);
  std::memcpy(&high, p + 32, sizeof high);
  const auto lowBitsOf = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr)));
  const auto highBitsOf = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr)));
  return std::uint64_t{lowBitsOf} | std::uint64_t{highBitsOf} << 32;
}

KARDYL_AVX2 LineEndList listAvx2(const unsigned char* from, const unsigned char* end,
                                 const unsigned char** out, const unsigned char** full) noexcept {
  while (from < end && out < full) {
    out = appendPlaces(lowBits(carriageReturnsAvx2(from), static_cast<std::size_t>(end - from)),
                       from, out);
    from += 64;
  }
  return {from, out};
}
#endif

using Lister = LineEndList (*)(const unsigned char*, const unsigned char*, const unsigned char**,
                               const unsigned char**) noexcept;

Lister chooseLister() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("popcnt"))
    return listAvx2;
#endif
  return listPlain;
}

}  // namespace

LineEndList listLineEnds(const unsigned char* from, const unsigned char* end,
                         const unsigned char** out, const unsigned char** full) noexcept {
  static const Lister lister = chooseLister();
  return lister(from, end, out, full);
}

}  // namespace kardyl
