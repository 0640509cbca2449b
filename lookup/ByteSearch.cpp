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

// The first, middle and last probes compared at a level's width of places at once: one type a
// level. candidates() has bit i set where place p + i matches all three.
#if defined(__SSE2__)
struct Sse2Probes {
  static constexpr std::size_t kWidth = 16;
  explicit Sse2Probes(const Probes& probes)
      : first(_mm_set1_epi8(probes.first)),
        mid(_mm_set1_epi8(probes.mid)),
        end(_mm_set1_epi8(probes.end)) {}
  [[gnu::always_inline]] std::uint64_t candidates(const unsigned char* p,
                                                  const Probes& probes) const {
    auto equal = [](const unsigned char* at, __m128i wanted) {
      __m128i block;
      std::memcpy(&block, at, sizeof block);
      return _mm_cmpeq_epi8(block, wanted);
    };
    const __m128i all = _mm_and_si128(_mm_and_si128(equal(p, first), equal(p + probes.middle, mid)),
                                      equal(p + probes.last, end));
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(all)));
  }
  // What is left near the end, where a whole step no longer fits.
  static const unsigned char* rest(const unsigned char* p, const unsigned char* to,
                                   std::string_view needle) noexcept {
    return findPlain(p, to, needle);
  }
  __m128i first, mid, end;
};
#endif

#if defined(__x86_64__)
struct Avx2Probes {
  static constexpr std::size_t kWidth = 32;
  KARDYL_TARGET_AVX2 explicit Avx2Probes(const Probes& probes)
      : first(_mm256_set1_epi8(probes.first)),
        mid(_mm256_set1_epi8(probes.mid)),
        end(_mm256_set1_epi8(probes.end)) {}
  KARDYL_TARGET_AVX2 std::uint64_t candidates(const unsigned char* p, const Probes& probes) const {
    __m256i head, middle, tail;
    std::memcpy(&head, p, sizeof head);
    std::memcpy(&middle, p + probes.middle, sizeof middle);
    std::memcpy(&tail, p + probes.last, sizeof tail);
    const __m256i all = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi8(head, first), _mm256_cmpeq_epi8(middle, mid)),
        _mm256_cmpeq_epi8(tail, end));
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(all)));
  }
  static const unsigned char* rest(const unsigned char* p, const unsigned char* to,
                                   std::string_view needle) noexcept {
    return findPlain(p, to, needle);
  }
  __m256i first, mid, end;
};

KARDYL_SIMD_AVX2 const unsigned char* findAvx2(const unsigned char* from, const unsigned char* to,
                                               std::string_view needle) noexcept;

struct Avx512Probes {
  static constexpr std::size_t kWidth = 64;
  KARDYL_TARGET_AVX512 explicit Avx512Probes(const Probes& probes)
      : first(_mm512_set1_epi8(probes.first)),
        mid(_mm512_set1_epi8(probes.mid)),
        end(_mm512_set1_epi8(probes.end)) {}
  KARDYL_TARGET_AVX512 std::uint64_t candidates(const unsigned char* p,
                                                const Probes& probes) const {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), first) &
           _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + probes.middle), mid) &
           _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + probes.last), end);
  }
  // Near the end, half the width still fits more often.
  static const unsigned char* rest(const unsigned char* p, const unsigned char* to,
                                   std::string_view needle) noexcept {
    return findAvx2(p, to, needle);
  }
  __m512i first, mid, end;
};
#endif

// The one search loop, for every level.
template <class Lanes>
[[gnu::always_inline]] inline const unsigned char* findWith(const unsigned char* from,
                                                            const unsigned char* to,
                                                            std::string_view needle) noexcept {
  const Probes probes(needle);
  const Lanes lanes(probes);
  Candidates candidates(from, needle);
  const unsigned char* p = from;
  // Every read of a step, up to the one at p + last, stays before `to`.
  for (; to - p >= static_cast<std::ptrdiff_t>(probes.last + Lanes::kWidth); p += Lanes::kWidth) {
    if (candidates.tooDense(p)) return findPlain(p, to, needle);
    if (const unsigned char* hit = candidates.firstConfirmed(lanes.candidates(p, probes), p))
      return hit;
  }
  return Lanes::rest(p, to, needle);
}

using FindVersion = const unsigned char* (*)(const unsigned char*, const unsigned char*,
                                             std::string_view) noexcept;

#if defined(__SSE2__)
const unsigned char* findPortable(const unsigned char* from, const unsigned char* to,
                                  std::string_view needle) noexcept {
  return findWith<Sse2Probes>(from, to, needle);
}
#else
constexpr FindVersion findPortable = findPlain;
#endif

#if defined(__x86_64__)
KARDYL_SIMD_AVX2 const unsigned char* findAvx2(const unsigned char* from, const unsigned char* to,
                                               std::string_view needle) noexcept {
  return findWith<Avx2Probes>(from, to, needle);
}
KARDYL_SIMD_AVX512 const unsigned char* findAvx512(const unsigned char* from,
                                                   const unsigned char* to,
                                                   std::string_view needle) noexcept {
  return findWith<Avx512Probes>(from, to, needle);
}
#else
constexpr FindVersion findAvx2 = findPortable, findAvx512 = findPortable;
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
  return versionForSimd<FindVersion>(findPortable, findAvx2, findAvx512)(from, to, needle);
}

}  // namespace kardyl
