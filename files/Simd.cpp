/*
 * Asks the processor once for its vector level and hands out the lower of that and an adjustable
 * limit.
 */
#include "files/Simd.h"

#include <atomic>

namespace kardyl {

namespace {

Simd detect() noexcept {
#if defined(__x86_64__)
  __builtin_cpu_init();
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("popcnt");
  if (avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
    return Simd::Avx512;
  if (avx2) return Simd::Avx2;
#endif
  return Simd::Portable;
}

std::atomic<Simd> limit{Simd::Avx512};

}  // namespace

Simd simdLevel() noexcept {
  static const Simd processor = detect();
  const Simd most = limit.load(std::memory_order_relaxed);
  // Relies on the enumerators rising in width: a limit of Avx2 (1) on an Avx512 (2) processor
  // gives Avx2.
  return static_cast<int>(most) < static_cast<int>(processor) ? most : processor;
}

void limitSimd(Simd most) noexcept {
  limit.store(most, std::memory_order_relaxed);
}

}  // namespace kardyl
