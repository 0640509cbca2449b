#pragma once
// Finds a byte 0x1A that ends a dictionary's data early. The reader stops at the first 0x1A, so
// whatever follows it is never read; the reader itself says where that was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kardyl::mzl {

struct EndMarker {
  std::size_t line = 0;    // 1-based, counted as the reader counts lines
  std::size_t column = 0;  // 1-based byte in that line
  std::uint64_t bytesAfter = 0;
};

// The first 0x1A of the file, when any byte follows it; Failure names the file.
// `blockBytes` is the reader's buffer size; tests make it small so that lines cross it.
std::optional<EndMarker> findEndMarker(const std::string& path,
                                       std::size_t blockBytes = std::size_t{1} << 20);

}  // namespace kardyl::mzl
