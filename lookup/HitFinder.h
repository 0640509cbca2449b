#pragma once
// Finds a fixed byte string in the lines of a text file. It searches the file's whole look-ahead
// buffer at once and remembers the next hit, so that a run of lines without the string costs one
// comparison per line instead of one search per line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/TextFile.h"

namespace kardyl {

class HitFinder {
 public:
  explicit HitFinder(std::string pattern) : pattern_(std::move(pattern)) {}

  // The first occurrence of the pattern inside the line, or nullptr. The line must be the one
  // the file returned last, so that it lies inside the file's buffer.
  const unsigned char* firstIn(const TextFile& file, const RawLine& line) {
    return firstIn(file, line.data, line.size, line.overlong);
  }
  const unsigned char* firstIn(const TextFile& file, const unsigned char* line, std::size_t size,
                               bool overlong) {
    if (overlong) return nullptr;
    // The remembered hit still lies ahead: this line holds it or holds none.
    if (generation_ == file.generation() && next_ >= line)
      return next_ + pattern_.size() <= line + size ? next_ : nullptr;
    return search(file, line, size);
  }

  // Where the next occurrence at or after `from` starts, `from` lying in the file's buffer at or
  // after every place asked about before; bufferEnd() when the buffer holds none after it (or
  // the pattern is empty).
  const unsigned char* nextFrom(const TextFile& file, const unsigned char* from) {
    if (pattern_.empty()) return file.bufferEnd();
    if (generation_ != file.generation() || next_ < from) search(file, from, 0);
    return next_;
  }

  std::size_t size() const noexcept { return pattern_.size(); }

 private:
  const unsigned char* search(const TextFile& file, const unsigned char* line, std::size_t size);

  std::string pattern_;
  const unsigned char* next_ = nullptr;
  std::uint64_t generation_ = ~std::uint64_t{0};
};

}  // namespace kardyl
