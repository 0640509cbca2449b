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

// Where a candidate is tested before the whole needle is compared: its first, middle and last
// bytes. Three bytes together rule out nearly every place, even in text where each byte alone,
// a frequent letter or a line end, comes often.
struct Probes {
  explicit Probes(std::string_view needle)
      : middle(needle.size() / 2),
        last(needle.size() - 1),
        first(static_cast<char>(needle.front())),
        mid(needle[middle]),
        end(needle.back()) {}
  std::size_t middle;
  std::size_t last;
  char first, mid, end;
};

// Candidates that turn out not to hold the needle cost a comparison each, up to the needle's
// length. Text made of the needle's own bytes (a long run of "a" against a query of many "a")
// makes nearly every place a candidate, so the comparisons are counted against the bytes passed:
// once they cost more than twice those bytes, the rest is left to the library search, whose time
// grows with the text and not with the text times the needle.
class Candidates {
 public:
  Candidates(const unsigned char* from, std::string_view needle) : from_(from), needle_(needle) {}

  // The first candidate at p + bit, for the bits of `mask`, that holds the whole needle.
  [[gnu::always_inline]] const unsigned char* firstConfirmed(std::uint64_t mask,
                                                             const unsigned char* p) {
    while (mask != 0) {
      const unsigned char* at = p + std::countr_zero(mask);
      if (std::memcmp(at, needle_.data(), needle_.size()) == 0) return at;
      ++failed_;
      mask &= mask - 1;
    }
    return nullptr;
  }
  // Whether the comparisons so far cost too much for the bytes up to `p`.
  bool tooDense(const unsigned char* p) const {
    return failed_ * needle_.size() > 2 * static_cast<std::size_t>(p - from_) + 2 * needle_.size();
  }

 private:
  const unsigned char* from_;
  std::string_view needle_;
  std::size_t failed_ = 0;
};

#if defined(__SSE2__)
const unsigned char* findSse2(const unsigned char* from, const unsigned char* to,
                              std::string_view needle) noexcept {
  const Probes probes(needle);
  const __m128i first = _mm_set1_epi8(probes.first);
  const __m128i mid = _mm_set1_epi8(probes.mid);
  const __m128i end = _mm_set1_epi8(probes.end);
  auto equal = [](const unsigned char* at, __m128i wanted) {
    __m128i block;
    std::memcpy(&block, at, sizeof block);
    return _mm_cmpeq_epi8(block, wanted);
  };
  Candidates candidates(from, needle);
  const unsigned char* p = from;
  // Every 16-byte read, up to the one at p + last, stays before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(probes.last + 16); p += 16) {
    if (candidates.tooDense(p)) break;
    const __m128i all = _mm_and_si128(_mm_and_si128(equal(p, first), equal(p + probes.middle, mid)),
                                      equal(p + probes.last, end));
    const auto mask = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(all)));
    if (const unsigned char* hit = candidates.firstConfirmed(mask, p)) return hit;
  }
  return findPlain(p, to, needle);
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2,bmi"))) const unsigned char* findAvx2(
    const unsigned char* from, const unsigned char* to, std::string_view needle) noexcept {
  const Probes probes(needle);
  const __m256i first = _mm256_set1_epi8(probes.first);
  const __m256i mid = _mm256_set1_epi8(probes.mid);
  const __m256i end = _mm256_set1_epi8(probes.end);
  Candidates candidates(from, needle);
  const unsigned char* p = from;
  // Every 32-byte read, up to the one at p + last, stays before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(probes.last + 32); p += 32) {
    if (candidates.tooDense(p)) return findPlain(p, to, needle);
    __m256i head, middle, tail;
    std::memcpy(&head, p, sizeof head);
    std::memcpy(&middle, p + probes.middle, sizeof middle);
    std::memcpy(&tail, p + probes.last, sizeof tail);
    const __m256i all = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi8(head, first), _mm256_cmpeq_epi8(middle, mid)),
        _mm256_cmpeq_epi8(tail, end));
    const auto mask = static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(all)));
    if (const unsigned char* hit = candidates.firstConfirmed(mask, p)) return hit;
  }
  return findPlain(p, to, needle);
}

__attribute__((target("avx512f,avx512bw,avx2,bmi"))) const unsigned char* findAvx512(
    const unsigned char* from, const unsigned char* to, std::string_view needle) noexcept {
  const Probes probes(needle);
  const __m512i first = _mm512_set1_epi8(probes.first);
  const __m512i mid = _mm512_set1_epi8(probes.mid);
  const __m512i end = _mm512_set1_epi8(probes.end);
  Candidates candidates(from, needle);
  const unsigned char* p = from;
  // Every 64-byte read, up to the one at p + last, stays before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(probes.last + 64); p += 64) {
    if (candidates.tooDense(p)) return findPlain(p, to, needle);
    const std::uint64_t mask = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), first) &
                               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + probes.middle), mid) &
                               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + probes.last), end);
    if (const unsigned char* hit = candidates.firstConfirmed(mask, p)) return hit;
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
