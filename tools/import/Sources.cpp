/*
 * Layers byte streams under two readers. openSource() picks a plain or an inflating source by how
 * the file starts, and utf16ToUtf8() can wrap either; a source hands out bytes until read()
 * returns 0. PieceReader keeps the unread bytes in one buffer from start_ on, refilled by fill(),
 * and LineReader cuts its pieces at LF and counts them. Because fill() moves and grows that
 * buffer, a view handed out earlier must not be used after another next() or take().
 */
#include "tools/import/Sources.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>

#include "tools/import/Descriptor.h"
#include "tools/import/TextConverter.h"

namespace kardyl::import {

namespace {

class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : file_(path) {}
  std::size_t read(char* buffer, std::size_t size) override { return file_.read(buffer, size); }

 private:
  Descriptor file_;
};

// Inflates gzip members one after another, as gzip itself does.
class GzipSource final : public ByteSource {
 public:
  explicit GzipSource(const std::string& path) : file_(path), input_(kReadBlock, '\0') {
    // Adding 16 makes zlib accept only a gzip header and trailer, and MAX_WBITS allows the largest
    // window.
    if (::inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) failFile(path, "out of memory");
  }
  ~GzipSource() override { ::inflateEnd(&stream_); }

  std::size_t read(char* buffer, std::size_t size) override {
    if (ended_ || size == 0) return 0;
    stream_.next_out = reinterpret_cast<Bytef*>(buffer);
    stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(size, kReadBlock));
    while (stream_.avail_out > 0) {
      if (stream_.avail_in == 0) {
        const std::size_t got = file_.read(input_.data(), input_.size());
        if (got == 0) {
          if (inMember_) failFile(file_.path(), "the compressed data ends early (truncated file?)");
          ended_ = true;
          break;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
        stream_.avail_in = static_cast<uInt>(got);
      }
      // Set only once input is at hand: the file may end between members or hold nothing at all,
      // while an end after even one byte of a member is an error.
      inMember_ = true;
      const int status = ::inflate(&stream_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        inMember_ = false;
        ::inflateReset(&stream_);
        continue;
      }
      // Z_BUF_ERROR only says that no progress was possible yet, so the loop goes on to fetch more
      // input.
      if (status != Z_OK && status != Z_BUF_ERROR)
        failFile(file_.path(), "broken compressed data (not a valid gzip stream)");
    }
    return static_cast<std::size_t>(reinterpret_cast<char*>(stream_.next_out) - buffer);
  }

 private:
  Descriptor file_;
  std::string input_;
  z_stream stream_{};
  bool inMember_ = false;
  bool ended_ = false;
};

class Utf16Source final : public ByteSource {
 public:
  explicit Utf16Source(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  // Converts until `size` bytes wait or the input ends, so only the end gives a short count; a
  // character's bytes may be split between two calls.
  std::size_t read(char* buffer, std::size_t size) override {
    if (pending_.size() - taken_ < size && taken_ > 0) {
      // Only what is not yet handed on stays: the converted text is never kept whole.
      pending_.erase(0, taken_);
      taken_ = 0;
    }
    while (pending_.size() - taken_ < size && !ended_) convertMore();
    const std::size_t n = std::min(size, pending_.size() - taken_);
    std::copy_n(pending_.data() + taken_, n, buffer);
    taken_ += n;
    if (taken_ == pending_.size()) pending_.clear(), taken_ = 0;
    return n;
  }

 private:
  void convertMore() {
    std::string raw(kReadBlock, '\0');
    raw.resize(source_->read(raw.data(), raw.size()));
    if (raw.empty()) {
      ended_ = true;
      // One mark stands for everything left over: a waiting high surrogate and an odd byte
      // together still give a single U+FFFD.
      if (odd_ || high_ != 0) appendUtf8(pending_, kReplacementCharacter);
      return;
    }
    for (const char c : raw) {
      if (!odd_) {
        low_ = static_cast<unsigned char>(c);
        odd_ = true;
        continue;
      }
      odd_ = false;
      const char32_t unit = low_ | (static_cast<char32_t>(static_cast<unsigned char>(c)) << 8);
      unit16(unit);
    }
  }
  void unit16(char32_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
      // Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      appendUtf8(pending_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
      high_ = 0;
      return;
    }
    if (high_ != 0) appendUtf8(pending_, kReplacementCharacter), high_ = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF)
      high_ = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
      appendUtf8(pending_, kReplacementCharacter);
    else
      appendUtf8(pending_, unit);
  }

  std::unique_ptr<ByteSource> source_;
  std::string pending_;
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool odd_ = false;
  char32_t low_ = 0;
  char32_t high_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> openSource(const std::string& path) {
  if (startsWithGzipSignature(path)) return std::make_unique<GzipSource>(path);
  return std::make_unique<FileSource>(path);
}

std::unique_ptr<ByteSource> openGzip(const std::string& path) {
  return std::make_unique<GzipSource>(path);
}

std::unique_ptr<ByteSource> utf16ToUtf8(std::unique_ptr<ByteSource> source) {
  return std::make_unique<Utf16Source>(std::move(source));
}

bool PieceReader::fill() {
  if (ended_) return false;
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kReadBlock);
  const std::size_t got = source_->read(buffer_.data() + old, kReadBlock);
  buffer_.resize(old + got);
  if (got == 0) ended_ = true;
  return got > 0;
}

PieceReader::Piece PieceReader::next(char end, std::string_view& piece, std::size_t longest,
                                     const Place& where, std::string_view tooLong) {
  std::size_t searchFrom = start_;
  for (;;) {
    const std::size_t found = buffer_.find(end, searchFrom);
    if (found != std::string::npos) {
      if (found - start_ > longest) fail(where, tooLong);
      piece = std::string_view(buffer_).substr(start_, found - start_);
      start_ = found + 1;
      return Piece::Ended;
    }
    // A piece of exactly `longest` bytes still passes, since its end byte may come next; checking
    // before each fill() keeps the unread bytes within `longest` plus one block.
    if (buffer_.size() - start_ > longest) fail(where, tooLong);
    // Counted from start_, because fill() moves the unread bytes to the front: with start_ at 10
    // and 30 bytes buffered, the search resumes at 20, past what was already scanned.
    const std::size_t scanned = buffer_.size() - start_;
    if (!fill()) {
      if (start_ == buffer_.size()) return Piece::None;
      piece = std::string_view(buffer_).substr(start_);
      start_ = buffer_.size();
      return Piece::Unended;
    }
    searchFrom = scanned;
  }
}

bool PieceReader::take(std::size_t size, std::string_view& bytes) {
  while (buffer_.size() - start_ < size)
    if (!fill()) return false;
  bytes = std::string_view(buffer_).substr(start_, size);
  start_ += size;
  return true;
}

bool LineReader::next(std::string_view& line) {
  const auto piece = pieces_.next('\n', line, kLargestPiece, Place{name(), lineNumber_ + 1},
                                  "line longer than 64 MiB");
  // An Unended piece counts as a line too, so a last line without LF is not lost.
  if (piece == PieceReader::Piece::None) return false;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++lineNumber_;
  return true;
}

bool fileExists(const std::string& path) {
  // stat() follows symbolic links; a folder, a FIFO or any failure of the call counts as no file.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace kardyl::import
