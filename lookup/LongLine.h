#pragma once
// Searches in a line too long for the file's buffer, read again from the file a window at a
// time: memory stays that of one window (at least twice the longest string looked for).
#include <cstddef>
#include <memory>
#include <string_view>

#include "files/TextFile.h"

namespace kardyl {

class LongLine {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  LongLine(const TextFile& file, const RawLine& line) : file_(file), line_(line) {}

  // The place in the line of the first occurrence of `needle` (not empty), or npos.
  std::size_t find(std::string_view needle);
  // The place of the first `byte` before `limit`, or npos.
  std::size_t findByte(unsigned char byte, std::size_t limit);
  // The byte at `at`, which lies inside the line.
  unsigned char at(std::size_t at);
  std::size_t size() const noexcept { return line_.size; }

 private:
  // Reads the line from `from` into the window, as much as fits in `room`; the bytes read.
  std::size_t fill(std::size_t from, std::size_t room);

  const TextFile& file_;
  RawLine line_;
  std::unique_ptr<unsigned char[]> window_;
  std::size_t windowBytes_ = 0;
};

}  // namespace kardyl
