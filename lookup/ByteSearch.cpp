#include "lookup/ByteSearch.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "files/Simd.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kardyl {

namespace {

const unsigned char* findPlain(const unsigned char* from, const unsigned char* to,
                               std::string_view needle) noexcept {
  const auto size = static_cast<std::size_t>(to - from);
  const void* hit = memmem(from, size, needle.data(), needle.size());
  return static_cast<const unsigned char*>(hit);
}

// Candidates at p + bit for the bits of `mask`: the middle bytes decide.
[[gnu::always_inline]] inline const unsigned char* firstConfirmed(std::uint32_t mask,
                                                                  const unsigned char* p,
                                                                  std::string_view needle) {
  while (mask != 0) {
    const unsigned char* at = p + std::countr_zero(mask);
    // The second byte rules out most candidates before a comparison call.
    if (at[1] == static_cast<unsigned char>(needle[1]) &&
        std::memcmp(at + 2, needle.data() + 2, needle.size() - 2) == 0)
      return at;
    mask &= mask - 1;
  }
  return nullptr;
}

#if defined(__SSE2__)
const unsigned char* findSse2(const unsigned char* from, const unsigned char* to,
                              std::string_view needle) noexcept {
  const std::size_t last = needle.size() - 1;
  const __m128i first = _mm_set1_epi8(needle.front());
  const __m128i final = _mm_set1_epi8(needle.back());
  const unsigned char* p = from;
  // Both 16-byte reads, at p and at p + last, stay before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(last + 16); p += 16) {
    __m128i head, tail;
    std::memcpy(&head, p, sizeof head);
    std::memcpy(&tail, p + last, sizeof tail);
    const auto mask = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(head, first), _mm_cmpeq_epi8(tail, final))));
    if (const unsigned char* hit = firstConfirmed(mask, p, needle)) return hit;
  }
  return findPlain(p, to, needle);
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2,bmi"))) const unsigned char* findAvx2(
    const unsigned char* from, const unsigned char* to, std::string_view needle) noexcept {
  const std::size_t last = needle.size() - 1;
  const __m256i first = _mm256_set1_epi8(needle.front());
  const __m256i final = _mm256_set1_epi8(needle.back());
  const unsigned char* p = from;
  // Both 32-byte reads, at p and at p + last, stay before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(last + 32); p += 32) {
    __m256i head, tail;
    std::memcpy(&head, p, sizeof head);
    std::memcpy(&tail, p + last, sizeof tail);
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(head, first), _mm256_cmpeq_epi8(tail, final))));
    if (const unsigned char* hit = firstConfirmed(mask, p, needle)) return hit;
  }
  return findPlain(p, to, needle);
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx512f,avx512bw,avx2,bmi"))) const unsigned char* findAvx512(
    const unsigned char* from, const unsigned char* to, std::string_view needle) noexcept {
  const std::size_t last = needle.size() - 1;
  const __m512i first = _mm512_set1_epi8(needle.front());
  const __m512i final = _mm512_set1_epi8(needle.back());
  const unsigned char* p = from;
  // Both 64-byte reads, at p and at p + last, stay before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(last + 64); p += 64) {
    std::uint64_t mask = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), first) &
                         _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + last), final);
    while (mask != 0) {
      const unsigned char* at = p + std::countr_zero(mask);
      if (at[1] == static_cast<unsigned char>(needle[1]) &&
          std::memcmp(at + 2, needle.data() + 2, needle.size() - 2) == 0)
        return at;
      mask &= mask - 1;
    }
  }
  return findAvx2(p, to, needle);
}
#endif

}  // namespace

const unsigned char* findBytes(const unsigned char* from, const unsigned char* to,
                               std::string_view needle) noexcept {
  if (needle.size() <= 1 || to - from < static_cast<std::ptrdiff_t>(needle.size())) {
    if (needle.empty()) return from;
    if (to - from < static_cast<std::ptrdiff_t>(needle.size())) return nullptr;
    return static_cast<const unsigned char*>(std::memchr(
        from, static_cast<unsigned char>(needle[0]), static_cast<std::size_t>(to - from)));
  }
  switch (simdLevel()) {
#if defined(__x86_64__)
    case Simd::Avx512:
      return findAvx512(from, to, needle);
    case Simd::Avx2:
      return findAvx2(from, to, needle);
#endif
    default:
#if defined(__SSE2__)
      return findSse2(from, to, needle);
#else
      return findPlain(from, to, needle);
#endif
  }
}

}  // namespace kardyl
