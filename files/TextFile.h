#pragma once
// A text file read line by line: CR ends a line (one LF right after it goes with it), a lone LF is
// ordinary content, and the data ends at the physical end or at the first 0x1A byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/LineEnds.h"

namespace kardyl {

// One physical line, without its line end. The bytes live in the file's buffer and stay valid
// until the next read or end-of-data test on the same file.
struct RawLine {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  // The line was longer than the file's line limit (TextFile::kMaxLineBytes): its bytes were
  // skipped, not kept.
  bool overlong = false;

  bool empty() const noexcept { return size == 0 && !overlong; }
  std::string_view view() const noexcept {
    return {reinterpret_cast<const char*>(data), overlong ? 0 : size};
  }
};

class TextFile {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxLineBytes = std::size_t{8} << 20;

  TextFile() = default;
  // Smaller sizes are for tests that need lines to cross buffer boundaries.
  TextFile(std::size_t blockBytes, std::size_t maxLineBytes)
      : blockBytes_(blockBytes), maxLineBytes_(maxLineBytes) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Binds the file to a name; whatever was open is closed. Nothing is opened yet.
  void assign(std::string name);
  bool assigned() const noexcept { return assigned_; }
  const std::string& name() const noexcept { return name_; }

  // Opens the bound file for reading from its first line (closing and rewinding if open).
  void reset();
  void close() noexcept;
  bool isOpen() const noexcept { return opened_; }

  // True when no byte is left or the next byte is 0x1A.
  bool eof() {
    // A pending LF only ever waits at the end of the buffer, so data ahead means no end yet.
    if (pos_ != end_) return false;
    return eofAtBufferEnd();
  }
  // The next line; at the end of data an empty line.
  RawLine readRawLine() {
    if (nextEnd_ == lastEnd_ && !listMoreLineEnds()) {
      // The last line of the data, or one too long to keep, was set aside.
      return RawLine{setAside_.data, setAside_.size, setAside_.overlong};
    }
    return takeLine(*nextEnd_++);
  }
  std::string readLine();

  // Look-ahead for searches: the bytes from `from` to bufferEnd() are already read and belong to
  // the data; kLineEndReadAhead more bytes after bufferEnd() can be read but mean nothing.
  // generation() changes whenever the buffer is refilled and older pointers go stale.
  const unsigned char* bufferEnd() const noexcept { return end_; }
  std::uint64_t generation() const noexcept { return generation_; }

  // For searches that look at many lines at once. Right after eof() has returned false, the
  // unread data starts at lookAhead(), which is the start of the next line, and runs to
  // bufferEnd().
  const unsigned char* lookAhead() const noexcept { return pos_; }
  // True when the next read (and end-of-data test) is served from the buffer as it stands, so
  // lines returned earlier stay valid across it.
  bool nextLineInBuffer() const noexcept { return nextEnd_ != lastEnd_; }
  // Skips, without returning them, the lines ahead that are not empty and end before `limit`,
  // as far as their line ends are already known; stops before an empty line. The buffer does
  // not move.
  void skipFilledLinesBefore(const unsigned char* limit) noexcept {
    while (nextEnd_ != lastEnd_ && *nextEnd_ != pos_ && *nextEnd_ < limit) takeLine(*nextEnd_++);
  }
  // Skips the look-ahead up to and including the CR at `lineEnd` (and one LF right after it).
  void skipPast(const unsigned char* lineEnd) noexcept;

 private:
  // The line from pos_ up to the CR at `lineEnd`.
  RawLine takeLine(const unsigned char* lineEnd) noexcept;
  // Finds the next line ends from scan_ on; false when there is none up to the end of the buffer.
  bool indexLineEnds() noexcept;
  // Makes sure the next line end is listed, refilling the buffer as needed; false when the next
  // line has no CR in the data (the last line) or is too long, and was put in setAside_.
  bool listMoreLineEnds();
  bool eofAtBufferEnd();
  void requireOpen() const;
  void consumePendingLineFeed();
  bool refill();  // false when no more data can come
  std::size_t readSome(unsigned char* into, std::size_t room);
  void skipOverlongLine();
  void allocate(std::size_t capacity);
  // Forgets the line ends found so far; looking for them starts again at pos_.
  void restartScan() noexcept {
    scan_ = pos_;
    nextEnd_ = lastEnd_ = lineEnds_;
  }

  std::size_t blockBytes_ = kBlockBytes;
  std::size_t maxLineBytes_ = kMaxLineBytes;
  std::string name_;
  bool assigned_ = false;
  int fd_ = -1;
  bool opened_ = false;
  bool eod_ = false;
  bool pendingLineFeed_ = false;             // only ever set with pos_ == end_
  std::unique_ptr<unsigned char[]> buffer_;  // capacity_ bytes and room for one 64-byte scan
  std::size_t capacity_ = 0;
  unsigned char* pos_ = nullptr;
  unsigned char* end_ = nullptr;
  // Line ends are found 64 bytes at a time and listed ahead of use, so that taking a line costs
  // no search and no hard-to-predict branch. nextEnd_ to lastEnd_ are the CRs from pos_ on that
  // are known; scan_ is where the search for more goes on.
  static constexpr std::size_t kLineEndBatch = 256;
  const unsigned char* lineEnds_[kLineEndBatch + kLineEndSlack] = {};
  const unsigned char** nextEnd_ = lineEnds_;
  const unsigned char** lastEnd_ = lineEnds_;
  const unsigned char* scan_ = nullptr;
  RawLine setAside_;
  std::uint64_t generation_ = 0;
};

inline RawLine TextFile::takeLine(const unsigned char* lineEnd) noexcept {
  const RawLine line{pos_, static_cast<std::size_t>(lineEnd - pos_), false};
  pos_ += line.size + 1;
  // One LF right after the CR belongs to the line end; past the buffer it is looked at later.
  if (pos_ != end_) {
    if (*pos_ == 0x0A) ++pos_;
  } else {
    pendingLineFeed_ = true;
  }
  return line;
}

}  // namespace kardyl
