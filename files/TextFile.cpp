#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/Error.h"
#include "files/LineEnds.h"
#include "files/OpenForReading.h"

namespace kardyl {

namespace {
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kEndOfData = 0x1A;
}  // namespace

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
  pos_ = end_ = buffer_.get();
  restartScan();
}

void TextFile::allocate(std::size_t capacity) {
  buffer_ = std::make_unique<unsigned char[]>(capacity + kLineEndReadAhead);
  capacity_ = capacity;
}

void TextFile::reset() {
  close();
  if (!assigned_) throwInOut(io::kNotAssigned);
  const int fd = openForReading(name_);
  // The whole file is read once front to back; let the kernel read ahead generously.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  if (!buffer_) allocate(blockBytes_);
  fd_ = fd;
  opened_ = true;
  pos_ = end_ = buffer_.get();
  restartScan();
  ++generation_;
}

void TextFile::requireOpen() const {
  if (!opened_) throwInOut(assigned_ ? io::kNotOpen : io::kNotAssigned);
}

std::size_t TextFile::readSome(unsigned char* into, std::size_t room) {
  return kardyl::readSome(fd_, into, room, name_);
}

bool TextFile::refill() {
  if (eod_) return false;
  unsigned char* const base = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  if (pos_ != base) std::memmove(base, pos_, kept);
  if (kept == capacity_) {
    // A line longer than the buffer: grow (up to the line limit) so it can be returned whole.
    if (capacity_ >= maxLineBytes_) return false;
    auto old = std::move(buffer_);
    allocate(capacity_ * 2);
    std::memcpy(buffer_.get(), old.get(), kept);
  }
  unsigned char* const start = buffer_.get();
  pos_ = start;
  end_ = start + kept;
  restartScan();
  ++generation_;
  const std::size_t got = readSome(end_, capacity_ - kept);
  if (got == 0) {
    eod_ = true;
    return false;
  }
  if (void* stop = std::memchr(end_, kEndOfData, got)) {
    end_ = static_cast<unsigned char*>(stop);
    eod_ = true;
  } else {
    end_ += got;
  }
  return true;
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

void TextFile::skipOverlongLine() {
  // Nothing of the line is kept: count it and move on to the byte after its CR.
  std::size_t seen = static_cast<std::size_t>(end_ - pos_);
  for (;;) {
    pos_ = end_ = buffer_.get();
    ++generation_;
    if (eod_) break;
    const std::size_t got = readSome(end_, capacity_);
    if (got == 0) {
      eod_ = true;
      break;
    }
    unsigned char* stop = static_cast<unsigned char*>(std::memchr(end_, kEndOfData, got));
    unsigned char* const limit = stop ? stop : end_ + got;
    if (stop) eod_ = true;
    if (void* cr = std::memchr(end_, kCarriageReturn, static_cast<std::size_t>(limit - end_))) {
      auto* crPos = static_cast<unsigned char*>(cr);
      seen += static_cast<std::size_t>(crPos - end_);
      pos_ = crPos;
      end_ = limit;
      skipPast(crPos);
      setAside_ = RawLine{nullptr, seen, true};
      return;
    }
    seen += static_cast<std::size_t>(limit - end_);
  }
  restartScan();
  setAside_ = RawLine{nullptr, seen, true};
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
        setAside_ = RawLine{pos_, static_cast<std::size_t>(end_ - pos_), false};
        pos_ = end_;
        restartScan();
      } else {
        skipOverlongLine();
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

std::string TextFile::readLine() {
  return std::string(readRawLine().view());
}

}  // namespace kardyl
