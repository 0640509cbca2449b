#pragma once
// Which vector instructions the byte scanners use: the widest the processor has. Every scanner
// also has a portable version; tests lower the level to check each version against the others.

namespace kardyl {

enum class Simd { Portable, Avx2, Avx512 };

// The level in force: what the processor has, no higher than the limit.
Simd simdLevel() noexcept;

// Keeps the scanners at `most` or below (tests); Simd::Avx512 lifts the limit.
void limitSimd(Simd most) noexcept;

}  // namespace kardyl
