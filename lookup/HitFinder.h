#pragma once
// Finds a fixed byte string in the lines of a text file. It searches the file's whole look-ahead
// buffer at once and remembers the next hit, so that a run of lines without the string costs one
// comparison per line instead of one search per line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/LookAhead.h"

namespace kardyl {

class HitFinder {
 public:
  HitFinder(const LookAhead& buffer, std::string pattern)
      : buffer_(buffer), pattern_(std::move(pattern)) {}

  // The first occurrence of the pattern inside the line [line, line + size), which lies in the
  // file's buffer as it stands (the line the file returned last), or nullptr.
  const unsigned char* firstIn(const unsigned char* line, std::size_t size) {
    // The remembered hit still lies ahead: this line holds it or holds none.
    if (generation_ == buffer_.generation() && next_ >= line)
      return next_ + pattern_.size() <= line + size ? next_ : nullptr;
    return search(line, size);
  }

  // Where the next occurrence at or after `from` starts, `from` lying in the file's buffer at or
  // after every place asked about before; the buffer's end when it holds none after it (or the
  // pattern is empty).
  const unsigned char* nextFrom(const unsigned char* from) {
    if (pattern_.empty()) return buffer_.end();
    if (generation_ != buffer_.generation() || next_ < from) search(from, 0);
    return next_;
  }

  const std::string& pattern() const noexcept { return pattern_; }

 private:
  const unsigned char* search(const unsigned char* line, std::size_t size);

  const LookAhead& buffer_;
  std::string pattern_;
  const unsigned char* next_ = nullptr;
  std::uint64_t generation_ = ~std::uint64_t{0};
};

}  // namespace kardyl
