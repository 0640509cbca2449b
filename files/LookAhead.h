#pragma once
// What a search may do with the bytes a text file has read ahead of its next line: look at them
// and pass over whole lines without taking them one by one. The bytes stay valid as long as
// generation() does not change; every read or end-of-data test on the file may change it.
#include <cassert>
#include <cstdint>

#include "files/TextFile.h"

namespace kardyl {

class LookAhead {
 public:
  explicit LookAhead(TextFile& file) noexcept : file_(file) {}

  // The unread data starts at begin(), which is the start of the next line, and runs to end();
  // kLineEndReadAhead more bytes after end() can be read but mean nothing. When the buffer ends
  // right after a CR, whether an LF follows is only known once the file's eof() has looked:
  // begin() is then asked for only after that, or not at all while empty().
  const unsigned char* begin() const noexcept {
    assert(!file_.pendingLineFeed_);
    return file_.pos_;
  }
  const unsigned char* end() const noexcept { return file_.end_; }
  bool empty() const noexcept { return file_.pos_ == file_.end_; }
  std::uint64_t generation() const noexcept { return file_.generation_; }
  // Where a place in the buffer lies in the file.
  std::uint64_t offsetOf(const unsigned char* p) const noexcept { return file_.offsetOf(p); }

  // True when the next read (and end-of-data test) is served from the buffer as it stands, so
  // lines returned earlier stay valid across it.
  bool nextLineInBuffer() const noexcept { return file_.nextEnd_ != file_.lastEnd_; }

  // Skips, without returning them, the lines ahead that are not empty and end before `limit`,
  // as far as their line ends are already known; stops before an empty line. The buffer does
  // not move.
  void skipFilledLinesBefore(const unsigned char* limit) noexcept {
    while (file_.nextEnd_ != file_.lastEnd_ && *file_.nextEnd_ != file_.pos_ &&
           *file_.nextEnd_ < limit)
      file_.takeLine(*file_.nextEnd_++);
  }
  // Skips the look-ahead up to and including the CR at `lineEnd` (and one LF right after it).
  void skipPast(const unsigned char* lineEnd) noexcept { file_.skipPast(lineEnd); }

 private:
  TextFile& file_;
};

}  // namespace kardyl
