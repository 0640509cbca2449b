#pragma once
// Runs a check once for each vector instruction level the processor has, portable included, so
// that every version of the byte scanners is held to the same answers.
#include <gtest/gtest.h>

#include <vector>

#include "files/Simd.h"

namespace kardyl::testing {

inline std::vector<Simd> simdLevelsToTest() {
  limitSimd(Simd::Avx512);
  std::vector<Simd> levels;
  for (const Simd level : {Simd::Portable, Simd::Avx2, Simd::Avx512})
    if (static_cast<int>(level) <= static_cast<int>(simdLevel())) levels.push_back(level);
  return levels;
}

inline const char* simdName(Simd level) {
  switch (level) {
    case Simd::Avx2:
      return "avx2";
    case Simd::Avx512:
      return "avx512";
    default:
      return "portable";
  }
}

// Sets the level for one test and lifts the limit again afterwards.
class SimdLimit {
 public:
  explicit SimdLimit(Simd level) { limitSimd(level); }
  ~SimdLimit() { limitSimd(Simd::Avx512); }
  SimdLimit(const SimdLimit&) = delete;
  SimdLimit& operator=(const SimdLimit&) = delete;
};

}  // namespace kardyl::testing
