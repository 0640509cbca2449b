#pragma once
// The bytes of a source file, plain or gzip-compressed (.dz files are gzip with an extra header):
// read front to back, line by line, or at given offsets. Memory stays bounded by the longest
// line or entry, not the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tools/import/ImportError.h"

namespace kardyl::import {

// Sources are read in blocks of this size: large enough that reading costs little per byte,
// small enough to fill quickly.
inline constexpr std::size_t kReadBlock = std::size_t{1} << 16;

// Lines and entries past this size are refused rather than read into memory.
inline constexpr std::size_t kLargestPiece = std::size_t{64} << 20;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws ImportError naming the file.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// The file's bytes, inflated when it starts with the gzip signature. A missing or unreadable
// file throws ImportError with the program's text for the error.
std::unique_ptr<ByteSource> openSource(const std::string& path);

// The file's bytes inflated, whatever its first bytes are.
std::unique_ptr<ByteSource> openGzip(const std::string& path);

// UTF-16LE bytes as UTF-8; a lone surrogate or an odd last byte becomes U+FFFD.
std::unique_ptr<ByteSource> utf16ToUtf8(std::unique_ptr<ByteSource> source);

// A source read in pieces that end with a given byte (lines, NUL-ended words) or have a given
// size; a view returned stays valid until the next call.
class PieceReader {
 public:
  PieceReader(std::unique_ptr<ByteSource> source, std::string name)
      : source_(std::move(source)), name_(std::move(name)) {}

  enum class Piece { Ended, Unended, None };
  // The bytes before the next `end` byte (Ended); the rest of the data when no `end` byte is
  // left (Unended); None at the very end. A piece longer than `longest` throws ImportError with
  // `tooLong` at `where`.
  Piece next(char end, std::string_view& piece, std::size_t longest, const Place& where,
             std::string_view tooLong);
  // The next `size` bytes; false when the data ends first.
  bool take(std::size_t size, std::string_view& bytes);
  const std::string& name() const noexcept { return name_; }

 private:
  bool fill();

  std::unique_ptr<ByteSource> source_;
  std::string name_;
  std::string buffer_;
  std::size_t start_ = 0;
  bool ended_ = false;
};

// Lines split at LF; a CR before the LF is dropped.
class LineReader {
 public:
  LineReader(std::unique_ptr<ByteSource> source, std::string name)
      : pieces_(std::move(source), std::move(name)) {}
  // The next line, or false at the end. The view stays valid until the next call.
  bool next(std::string_view& line);
  std::size_t lineNumber() const noexcept { return lineNumber_; }
  const std::string& name() const noexcept { return pieces_.name(); }

 private:
  PieceReader pieces_;
  std::size_t lineNumber_ = 0;
};

// Whether a file of that name exists (a companion file may come in several forms).
bool fileExists(const std::string& path);

}  // namespace kardyl::import
