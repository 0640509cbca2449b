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
  pendingLineFeed_ = false;
  window_.unmap();
  mapped_ = false;
  base_ = buffer_.get();
  pos_ = end_ = base_;
  bufferOffset_ = 0;
  setAside_ = RawLine{};
  restartScan();
  ++generation_;
}

void TextFile::reset() {
  close();
  if (!assigned_) throwInOut(io::kNotAssigned);
  const int fd = openForReading(name_);
  // The whole file is read once front to back; let the kernel read ahead generously.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  fd_ = fd;
  opened_ = true;
  capacity_ = blockBytes_;
  // Mapping saves copying every byte; a file system that cannot map gets read into a buffer.
  struct stat st {};
  mapped_ = ::fstat(fd, &st) == 0 &&
            window_.map(fd, 0, 0, static_cast<std::uint64_t>(st.st_size), kLineEndReadAhead);
  window_.unmap();
  if (!mapped_ && !buffer_)
    buffer_ = std::make_unique<unsigned char[]>(capacity_ + kLineEndReadAhead);
  base_ = mapped_ ? nullptr : buffer_.get();
  pos_ = end_ = base_;
  restartScan();
}

void TextFile::requireOpen() const {
  if (!opened_) throwInOut(assigned_ ? io::kNotOpen : io::kNotAssigned);
}

std::size_t TextFile::readSome(unsigned char* into, std::size_t room) {
  return kardyl::readSome(fd_, into, room, name_);
}

bool TextFile::refill() {
  if (eod_) return false;
  // A line that fills the whole buffer is a long one.
  if (static_cast<std::size_t>(end_ - pos_) == capacity_) return false;
  unsigned char* const fresh = mapped_ ? mapMore() : readMore();
  restartScan();
  ++generation_;
  if (fresh == nullptr) {
    eod_ = true;
    return false;
  }
  if (void* stop = std::memchr(fresh, kEndOfData, static_cast<std::size_t>(end_ - fresh))) {
    end_ = static_cast<unsigned char*>(stop);
    eod_ = true;
  }
  // The search for 0x1A has touched every new byte: a file that shrank before shows here.
  requireIntact();
  return true;
}

unsigned char* TextFile::readMore() {
  unsigned char* const base = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  bufferOffset_ = offsetOf(pos_);
  if (pos_ != base) std::memmove(base, pos_, kept);
  pos_ = base;
  end_ = base + kept;
  const std::size_t got = readSome(end_, capacity_ - kept);
  if (got == 0) return nullptr;
  unsigned char* const fresh = end_;
  end_ += got;
  return fresh;
}

unsigned char* TextFile::mapMore() {
  const std::uint64_t from = offsetOf(pos_);
  const std::uint64_t known = offsetOf(end_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throwErrno(errno, name_);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Nothing after what is known: the end of the data, as a read would find it. Less than is
  // known: the file has shrunk under the lines handed out.
  if (size < known) throwInOut(io::kReadBeyondEnd);
  if (size == known) return nullptr;
  const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(capacity_, size - from));
  const unsigned char* mapped = window_.map(fd_, from, bytes, size, kLineEndReadAhead);
  if (mapped == nullptr) throwErrno(errno, name_);
  // The window is only ever read; the pointers are shared with the buffer read into.
  base_ = const_cast<unsigned char*>(mapped);
  bufferOffset_ = from;
  pos_ = base_;
  end_ = base_ + bytes;
  return base_ + (known - from);
}

void TextFile::requireIntact() const {
  if (mapped_ && window_.lostPages()) throwInOut(io::kReadBeyondEnd);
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
  for (;;) {
    pos_ = end_;
    if (!refill()) break;
    if (void* cr = std::memchr(pos_, kCarriageReturn, static_cast<std::size_t>(end_ - pos_))) {
      auto* lineEnd = static_cast<unsigned char*>(cr);
      setAside_ =
          RawLine{.size = static_cast<std::size_t>(offsetOf(lineEnd) - start), .offset = start};
      skipPast(lineEnd);
      return;
    }
  }
  // The last line of the data.
  restartScan();
  setAside_ = RawLine{.size = static_cast<std::size_t>(offsetOf(end_) - start), .offset = start};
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
        requireIntact();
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
  pos_ += lineEnd - pos_ + 1;
  if (pos_ != end_) {
    if (*pos_ == kLineFeed) ++pos_;
  } else {
    pendingLineFeed_ = true;
  }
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
