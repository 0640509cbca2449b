#pragma once
// Which vector instructions the byte scanners use: the widest the processor has. Every scanner
// also has a portable version; tests lower the level to check each version against the others.

namespace kardyl {

enum class Simd { Portable, Avx2, Avx512 };

// The level in force: what the processor has, no higher than the limit.
Simd simdLevel() noexcept;

// Keeps the scanners at `most` or below (tests); Simd::Avx512 lifts the limit.
void limitSimd(Simd most) noexcept;

// A scanner is one loop template over a type of vector steps, instantiated once a level: the
// steps of a level are marked with its instructions (KARDYL_TARGET_…), so is the level's version of
// the scanner, into which the loop and the steps are all inlined (KARDYL_SIMD_…), and
// versionForSimd picks the version for the level in force.
#if defined(__x86_64__)
#define KARDYL_TARGET_AVX2 __attribute__((target("avx2,bmi,popcnt")))
#define KARDYL_TARGET_AVX512 __attribute__((target("avx512f,avx512bw,avx2,bmi,popcnt")))
#define KARDYL_SIMD_AVX2 __attribute__((target("avx2,bmi,popcnt"), flatten))
#define KARDYL_SIMD_AVX512 __attribute__((target("avx512f,avx512bw,avx2,bmi,popcnt"), flatten))
#endif

// The version for the level in force. Where the processor family has no vector versions,
// simdLevel() is always Portable and the other two may be the portable one.
template <class Version>
Version versionForSimd(Version portable, [[maybe_unused]] Version avx2,
                       [[maybe_unused]] Version avx512) noexcept {
  switch (simdLevel()) {
    case Simd::Avx512:
      return avx512;
    case Simd::Avx2:
      return avx2;
    default:
      return portable;
  }
}

}  // namespace kardyl
