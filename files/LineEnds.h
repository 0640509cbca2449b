#pragma once
// Finds line ends (CR bytes) 64 bytes at a time and lists their places, so that splitting a
// buffer into lines costs one list entry per line instead of a library call per line.
#include <cstddef>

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

}  // namespace kardyl
