#pragma once
// A text file read line by line by the rules of files/LineRules.h. Lines are handed out in place
// in the file's buffer; a line too long for the buffer is passed over once and handed out by its
// place in the file, to be read again in pieces when its bytes are wanted. Memory stays that of
// the buffer however long the lines are.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/LineEnds.h"
#include "files/LineRules.h"

namespace kardyl {

// One physical line, without its line end.
struct RawLine {
  // The bytes in the file's buffer, valid until the next read or end-of-data test on the same
  // file; null for a long line.
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  // Where a long line starts in the file (TextFile::readBack reads it again); 0 otherwise.
  std::uint64_t offset = 0;
#ifndef NDEBUG
  // Debug builds stamp each line with the buffer it lies in and check the stamp on use.
  const std::uint64_t* bufferGeneration = nullptr;
  std::uint64_t generation = 0;
#endif

  bool empty() const noexcept {
    return size == 0;
  }
  // Longer than the file's buffer: only its place and size are known. (No line in the buffer
  // has a null address, and a long line is never empty.)
  bool isLong() const noexcept {
    return data == nullptr && size != 0;
  }
  // The bytes of a line held in the buffer.
  std::string_view view() const noexcept {
    assert(!isLong() && fresh());
    return {reinterpret_cast<const char*>(data), size};
  }
  bool fresh() const noexcept {
#ifndef NDEBUG
    return isLong() || bufferGeneration == nullptr || *bufferGeneration == generation;
#else
    return true;
#endif
  }
};

class TextFile {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{128} << 10;

  TextFile() = default;
  // A smaller buffer is for tests that need lines to cross refills or to be long.
  explicit TextFile(std::size_t blockBytes) : blockBytes_(blockBytes) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Binds the file to a name; whatever was open is closed. Nothing is opened yet.
  void assign(std::string name);
  bool assigned() const noexcept { return assigned_; }
  const std::string& name() const noexcept { return name_; }

  // Opens the bound file for reading from its first line (closing and rewinding if open).
  void reset();
  // Opens the file `other` has open (the same file, even if its name now names another) for
  // reading from `lineStart`, a place where a line starts; with the same buffer size.
  void openAlongside(const TextFile& other, std::uint64_t lineStart);
  // Goes on reading the open file from `lineStart`, a place where a line starts.
  void startAt(std::uint64_t lineStart);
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
    if (nextEnd_ == lastEnd_ && !listMoreLineEnds()) return stamped(setAside_);
    return takeLine(*nextEnd_++);
  }
  // The next line as a string, a long one included.
  std::string readLine();

  // Where in the file the next line starts; valid right after eof() has returned false.
  std::uint64_t nextLineOffset() const noexcept {
    assert(!pendingLineFeed_);
    return offsetOf(pos_);
  }
  // Where the bytes read so far end in the file.
  std::uint64_t readEnd() const noexcept { return offsetOf(end_); }
  // The size of the open file as it stands.
  std::uint64_t fileSize() const;
  // Where the 0x1A that ended the data lies in the file, once eof() has met it.
  std::optional<std::uint64_t> endMarker() const noexcept { return endMarker_; }
  // Reads up to `room` bytes from `offset` without moving the reading position; 0 past the end.
  std::size_t readAt(std::uint64_t offset, unsigned char* into, std::size_t room) const;

  // Reads the bytes of `line` again from the file, in pieces of at most `room` bytes starting at
  // `from` within the line: fills `into` and returns how many bytes it holds (0 at the line's
  // end). The reading position of the file does not move.
  std::size_t readBack(const RawLine& line, std::size_t from, unsigned char* into,
                       std::size_t room) const;

  // Hands the bytes of any line to `take` in pieces, a long line read again from the file.
  template <class Take>
  void forEachPiece(const RawLine& line, Take&& take) const {
    if (!line.isLong()) {
      take(line.view());
      return;
    }
    auto piece = std::make_unique<unsigned char[]>(kPieceBytes);
    for (std::size_t from = 0; from < line.size;) {
      const std::size_t got = readBack(line, from, piece.get(), kPieceBytes);
      take(std::string_view(reinterpret_cast<const char*>(piece.get()), got));
      from += got;
    }
  }
  static constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

 private:
  friend class LookAhead;

  RawLine stamped(RawLine line) const noexcept {
#ifndef NDEBUG
    line.bufferGeneration = &generation_;
    line.generation = generation_;
#endif
    return line;
  }
  // The line from pos_ up to the CR at `lineEnd`.
  RawLine takeLine(const unsigned char* lineEnd) noexcept;
  // Finds the next line ends from scan_ on; false when there is none up to the end of the buffer.
  bool indexLineEnds() noexcept;
  // Makes sure the next line end is listed, refilling the buffer as needed; false when the next
  // line has no CR in the data (the last line) or is too long for the buffer, and was put in
  // setAside_.
  bool listMoreLineEnds();
  bool eofAtBufferEnd();
  void requireOpen() const;
  void consumePendingLineFeed();
  bool refill();  // false when no more data can come or the buffer is full of one line
  // Throws the short-file error when the file now ends before the bytes already read.
  void requireNoShrink() const;
  // Reads the bytes that follow the buffer's content, which starts at bufferOffset_, into `into`.
  std::size_t readNext(unsigned char* into, std::size_t room);
  // Makes the buffer ready for reading from `offset` on, `fd` being open.
  void startReading(int fd, std::uint64_t offset);
  void passLongLine();
  // The file offset of a place in the buffer.
  std::uint64_t offsetOf(const unsigned char* p) const noexcept {
    return bufferOffset_ + static_cast<std::uint64_t>(p - buffer_.get());
  }
  // Skips the look-ahead up to and including the CR at `lineEnd` (and one LF right after it).
  void skipPast(const unsigned char* lineEnd) noexcept;
  // Forgets the line ends found so far; looking for them starts again at pos_.
  void restartScan() noexcept {
    scan_ = pos_;
    nextEnd_ = lastEnd_ = lineEnds_;
  }

  std::size_t blockBytes_ = kBlockBytes;
  std::string name_;
  bool assigned_ = false;
  int fd_ = -1;
  bool opened_ = false;
  bool eod_ = false;
  std::optional<std::uint64_t> endMarker_;   // set when a 0x1A ended the data
  bool pendingLineFeed_ = false;             // only ever set with pos_ == end_
  std::unique_ptr<unsigned char[]> buffer_;  // capacity_ bytes and room for one 64-byte scan
  std::size_t capacity_ = 0;
  std::uint64_t bufferOffset_ = 0;  // the file offset of buffer_[0]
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
  // Changes whenever bytes in the buffer move or are replaced: lines handed out before go stale.
  std::uint64_t generation_ = 0;
};

inline RawLine TextFile::takeLine(const unsigned char* lineEnd) noexcept {
  const RawLine line =
      stamped(RawLine{.data = pos_, .size = static_cast<std::size_t>(lineEnd - pos_)});
  pos_ = const_cast<unsigned char*>(lines::lineAfter(lineEnd, end_));
  // An LF that may go with the CR lies past the buffer: it is looked at later.
  pendingLineFeed_ = lineEnd + 1 == end_;
  return line;
}

}  // namespace kardyl
