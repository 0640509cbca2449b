#pragma once
// How the program's text files are cut into lines, in one place: a CR ends a line and one LF
// right after it goes with that line end; a lone LF is part of the line; the data ends at the
// physical end of the file or at the first 0x1A, whichever comes first.

#include <cstdint>

namespace kardyl::lines {

inline constexpr unsigned char kCarriageReturn = 0x0D;
inline constexpr unsigned char kLineFeed = 0x0A;
inline constexpr unsigned char kEndOfData = 0x1A;

// Whether `p` starts a line, given that `from` does and p >= from: a line starts right after a
// CR, or after a CR and the one LF that goes with it.
inline bool startsLine(const unsigned char* p, const unsigned char* from) {
  if (p == from) return true;
  if (p[-1] == kCarriageReturn) return *p != kLineFeed;
  return p[-1] == kLineFeed && p - 1 > from && p[-2] == kCarriageReturn;
}

// Whether the line that ends at the CR `lineEnd` is empty, given that `from` starts a line.
inline bool endsEmptyLine(const unsigned char* lineEnd, const unsigned char* from) {
  return startsLine(lineEnd, from);
}

// The same test for the CRs among 64 bytes at once, bit i standing for byte i: `crBefore` and
// `lfBefore` have bit i set when byte i - 1 is a CR or an LF, `crTwoBefore` when byte i - 2 is a
// CR. A CR right after a line end (a CR, or a CR and its LF) ends an empty line.
inline constexpr std::uint64_t emptyLineEnds(std::uint64_t cr, std::uint64_t crBefore,
                                             std::uint64_t lfBefore, std::uint64_t crTwoBefore) {
  return cr & (crBefore | (lfBefore & crTwoBefore));
}

// The start of the line after the CR at `lineEnd`, whose next byte, if any, lies before `end`.
inline const unsigned char* lineAfter(const unsigned char* lineEnd, const unsigned char* end) {
  const unsigned char* next = lineEnd + 1;
  return next != end && *next == kLineFeed ? next + 1 : next;
}

}  // namespace kardyl::lines
