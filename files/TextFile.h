#pragma once
// A text file read line by line: CR ends a line (one LF right after it goes with it), a lone LF is
// ordinary content, and the data ends at the physical end or at the first 0x1A byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kardyl {

// One physical line, without its line end. The bytes live in the file's buffer and stay valid
// until the next read or end-of-data test on the same file.
struct RawLine {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  // The line was longer than the file's line limit (TextFile::kMaxLineBytes): its bytes were skipped, not kept.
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
  bool eof();
  // The next line; at the end of data an empty line.
  RawLine readRawLine();
  std::string readLine();

  // Look-ahead for searches: the bytes from `from` to bufferEnd() are already read and belong to
  // the data. generation() changes whenever the buffer is refilled and older pointers go stale.
  const unsigned char* bufferEnd() const noexcept { return end_; }
  std::uint64_t generation() const noexcept { return generation_; }

 private:
  void requireOpen() const;
  void consumePendingLineFeed();
  bool refill();  // false when no more data can come
  std::size_t readSome(unsigned char* into, std::size_t room);
  RawLine skipOverlongLine();

  std::size_t blockBytes_ = kBlockBytes;
  std::size_t maxLineBytes_ = kMaxLineBytes;
  std::string name_;
  bool assigned_ = false;
  int fd_ = -1;
  bool opened_ = false;
  bool eod_ = false;
  bool pendingLineFeed_ = false;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t capacity_ = 0;
  unsigned char* pos_ = nullptr;
  unsigned char* end_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace kardyl
