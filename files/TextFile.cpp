#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/Error.h"
#include "files/OpenForReading.h"

namespace kardyl {

using lines::kCarriageReturn;
using lines::kEndOfData;
using lines::kLineFeed;

TextFile::~TextFile() {
  close();
}

void TextFile::assign(std::string name) {
  close();
  name_ = std::move(name);
  assigned_ = true;
}

void TextFile::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  opened_ = false;
  eod_ = false;
  endMarker_.reset();
  pendingLineFeed_ = false;
  pos_ = end_ = buffer_.get();
  bufferOffset_ = 0;
  setAside_ = RawLine{};
  restartScan();
  ++generation_;
}

void TextFile::reset() {
  close();
  if (!assigned_) throwInOut(io::kNotAssigned);
  startReading(openForReading(name_), 0);
}

void TextFile::openAlongside(const TextFile& other, std::uint64_t lineStart) {
  other.requireOpen();
  close();
  name_ = other.name_;
  assigned_ = true;
  blockBytes_ = other.blockBytes_;
  buffer_.reset();
  const int fd = ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) throwErrno(errno, name_);
  startReading(fd, lineStart);
}

void TextFile::startReading(int fd, std::uint64_t offset) {
  // The file is read front to back; let the kernel read ahead generously.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  if (!buffer_) {
    buffer_ = std::make_unique<unsigned char[]>(blockBytes_ + kLineEndReadAhead);
    capacity_ = blockBytes_;
  }
  fd_ = fd;
  opened_ = true;
  startAt(offset);
}

void TextFile::startAt(std::uint64_t lineStart) {
  requireOpen();
  eod_ = false;
  endMarker_.reset();
  pendingLineFeed_ = false;
  pos_ = end_ = buffer_.get();
  bufferOffset_ = lineStart;
  setAside_ = RawLine{};
  restartScan();
  ++generation_;
}

void TextFile::requireOpen() const {
  if (!opened_) throwInOut(assigned_ ? io::kNotOpen : io::kNotAssigned);
}

std::size_t TextFile::readNext(unsigned char* into, std::size_t room) {
  // Read by place rather than through the descriptor's own position, which other readers of
  // the same file share.
  for (;;) {
    const ssize_t got = ::pread(fd_, into, room, static_cast<off_t>(offsetOf(into)));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throwErrno(errno, name_);
  }
}

std::uint64_t TextFile::fileSize() const {
  requireOpen();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throwErrno(errno, name_);
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t TextFile::readAt(std::uint64_t offset, unsigned char* into, std::size_t room) const {
  requireOpen();
  for (;;) {
    const ssize_t got = ::pread(fd_, into, room, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throwErrno(errno, name_);
  }
}

bool TextFile::refill() {
  if (eod_) return false;
  unsigned char* const base = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  // A line that fills the whole buffer is a long one.
  if (kept == capacity_) return false;
  bufferOffset_ = offsetOf(pos_);
  if (pos_ != base) std::memmove(base, pos_, kept);
  pos_ = base;
  end_ = base + kept;
  restartScan();
  ++generation_;
  const std::size_t got = readNext(end_, capacity_ - kept);
  if (got == 0) {
    requireNoShrink();
    eod_ = true;
    return false;
  }
  if (void* stop = std::memchr(end_, kEndOfData, got)) {
    end_ = static_cast<unsigned char*>(stop);
    eod_ = true;
    endMarker_ = offsetOf(end_);
  } else {
    end_ += got;
  }
  return true;
}

void TextFile::requireNoShrink() const {
  // The end of the data before the bytes already read: the file was cut short under the
  // look-up, and what was read of it may no longer be what it holds.
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throwErrno(errno, name_);
  if (static_cast<std::uint64_t>(st.st_size) < offsetOf(end_)) throwInOut(io::kReadBeyondEnd);
}

void TextFile::consumePendingLineFeed() {
  if (!pendingLineFeed_) return;
  if (pos_ == end_) refill();
  if (pos_ != end_ && *pos_ == kLineFeed) ++pos_;
  pendingLineFeed_ = false;
}

bool TextFile::eofAtBufferEnd() {
  requireOpen();
  consumePendingLineFeed();
  while (pos_ == end_) {
    if (!refill() && pos_ == end_) return true;
  }
  return false;
}

void TextFile::passLongLine() {
  // The buffer is full of the line's first bytes: note where it starts and go on to the byte
  // after its CR, or to the end of the data, keeping nothing of it.
  const std::uint64_t start = offsetOf(pos_);
  unsigned char* const base = buffer_.get();
  for (;;) {
    bufferOffset_ = offsetOf(end_);
    pos_ = end_ = base;
    ++generation_;
    if (eod_) break;
    const std::size_t got = readNext(base, capacity_);
    if (got == 0) {
      requireNoShrink();
      eod_ = true;
      break;
    }
    auto* stop = static_cast<unsigned char*>(std::memchr(base, kEndOfData, got));
    end_ = stop ? stop : base + got;
    if (stop) {
      eod_ = true;
      endMarker_ = offsetOf(end_);
    }
    if (void* cr = std::memchr(base, kCarriageReturn, static_cast<std::size_t>(end_ - base))) {
      auto* lineEnd = static_cast<unsigned char*>(cr);
      setAside_ =
          RawLine{.size = static_cast<std::size_t>(offsetOf(lineEnd) - start), .offset = start};
      skipPast(lineEnd);
      return;
    }
  }
  // The last line of the data.
  restartScan();
  setAside_ = RawLine{.size = static_cast<std::size_t>(bufferOffset_ - start), .offset = start};
}

bool TextFile::indexLineEnds() noexcept {
  const LineEndList found = listLineEnds(scan_, end_, lineEnds_, lineEnds_ + kLineEndBatch);
  scan_ = found.scanned;
  nextEnd_ = lineEnds_;
  lastEnd_ = found.last;
  return lastEnd_ != lineEnds_;
}

bool TextFile::listMoreLineEnds() {
  requireOpen();
  consumePendingLineFeed();
  for (;;) {
    if (indexLineEnds()) return true;
    // No line end from pos_ to the end of the buffer.
    if (!refill()) {
      if (eod_) {
        setAside_ = RawLine{.data = pos_, .size = static_cast<std::size_t>(end_ - pos_)};
        pos_ = end_;
        restartScan();
      } else {
        passLongLine();
      }
      return false;
    }
  }
}

void TextFile::skipPast(const unsigned char* lineEnd) noexcept {
  pos_ = const_cast<unsigned char*>(lines::lineAfter(lineEnd, end_));
  pendingLineFeed_ = lineEnd + 1 == end_;
  restartScan();
}

std::size_t TextFile::readBack(const RawLine& line, std::size_t from, unsigned char* into,
                               std::size_t room) const {
  requireOpen();
  if (from >= line.size) return 0;
  const std::size_t want = std::min(room, line.size - from);
  for (;;) {
    const ssize_t got = ::pread(fd_, into, want, static_cast<off_t>(line.offset + from));
    if (got > 0) return static_cast<std::size_t>(got);
    // The file has shrunk since the line was passed over.
    if (got == 0) throwInOut(io::kReadBeyondEnd);
    if (errno != EINTR) throwErrno(errno, name_);
  }
}

std::string TextFile::readLine() {
  const RawLine line = readRawLine();
  if (!line.isLong()) return std::string(line.view());
  std::string whole;
  whole.reserve(line.size);
  forEachPiece(line, [&](std::string_view piece) { whole += piece; });
  return whole;
}

}  // namespace kardyl
