#pragma once
// Reads a dictionary as the program does and reports what would make cards unreachable or show
// them wrongly: the card layout (empty lines, head-words, "[m1]"), short translation lines,
// line ends and an early 0x1A.
#include <cstddef>
#include <functional>
#include <string>

namespace kardyl::mzl {

struct Finding {
  std::size_t line = 0;
  std::string text;  // UTF-8
};

// What was read: the lines up to the end of the data and the cards they start.
struct CheckedSize {
  std::size_t lines = 0;
  std::size_t cards = 0;
};

// Reports each problem once, in line order; Failure when the file cannot be read.
CheckedSize checkDictionary(const std::string& path,
                            const std::function<void(const Finding&)>& report);

}  // namespace kardyl::mzl
