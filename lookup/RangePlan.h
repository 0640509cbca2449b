#pragma once
// Where a look-up cuts a large dictionary into ranges that are searched at the same time, a few
// per processor so that a thread that runs ahead takes more of them: each range after the first
// starts at a line that the search of the ranges before it is expected to reach in the same
// state, found near an even share of the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/TextFile.h"

namespace kardyl {

enum class RangeStart {
  AnyLine,        // every line start will do (a search line by line)
  AfterEmptyLine  // the line after an empty line, where a new card is expected
};

struct RangePolicy;
// The places where the ranges after the first start, ascending; empty when the file is searched
// as one range (a small file, or one processor, or a policy that cuts nowhere).
std::vector<std::uint64_t> rangeStarts(const TextFile& file, RangeStart rule,
                                       const RangePolicy& policy);

// A place no range stops before: the end of the data.
inline constexpr std::uint64_t kNoStop = ~std::uint64_t{0};
// Where the range that starts at `starts[k]` ends: where the next one starts, or kNoStop.
inline std::uint64_t rangeStop(const std::vector<std::uint64_t>& starts, std::size_t k) noexcept {
  return k + 1 < starts.size() ? starts[k + 1] : kNoStop;
}

// How many lines, and bytes of text, the search of a later range holds while the ranges before
// it are still searched; at the first card beyond that it stops, and the search goes on from
// there once the ranges before it are done.
struct RangeRoom {
  std::size_t bytes;
  std::size_t lines;
};
// Who searches the later ranges: `threads` threads beside the one that takes the results, at
// most `ahead` ranges past the next one taken, each holding at most `room`.
struct RangeCrew {
  unsigned threads;
  std::size_t ahead;
  RangeRoom room;
};
// The crew for `laterRanges` ranges; all the ranges held at one time hold a few megabytes at most.
RangeCrew rangeCrew(std::size_t laterRanges, const RangePolicy& policy) noexcept;

// How a look-up cuts its file: by the processors, as the program does, or, for tests, near
// places chosen beforehand.
struct RangePolicy {
  struct Chosen {
    std::vector<std::uint64_t> places;  // ascending; none: never cut
    RangeRoom room;                     // what each later range holds at most
    unsigned threads;                   // none: the taking thread searches every range itself
  };
  std::optional<Chosen> chosen;  // none: by the processors

  static RangePolicy byProcessors() { return {}; }
  static RangePolicy cutNear(std::vector<std::uint64_t> places, RangeRoom room,
                             unsigned threads = 1);
};

}  // namespace kardyl
