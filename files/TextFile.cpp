#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/Error.h"

namespace kardyl {

namespace {
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kEndOfData = 0x1A;
}  // namespace

TextFile::~TextFile() { close(); }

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
}

void TextFile::reset() {
  close();
  if (!assigned_) throwInOut(io::kNotAssigned);
  // An empty name is refused the same way as a name that names nothing.
  if (name_.empty()) throwInOut(io::kFileNotFound);
  const int fd = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwErrno(errno, name_);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throwErrno(err, name_);
  }
  if (!buffer_) {
    capacity_ = blockBytes_;
    buffer_ = std::make_unique<unsigned char[]>(capacity_);
  }
  fd_ = fd;
  opened_ = true;
  pos_ = end_ = buffer_.get();
  ++generation_;
}

void TextFile::requireOpen() const {
  if (!opened_) throwInOut(assigned_ ? io::kNotOpen : io::kNotAssigned);
}

std::size_t TextFile::readSome(unsigned char* into, std::size_t room) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, room);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throwErrno(errno, name_);
  }
}

bool TextFile::refill() {
  if (eod_) return false;
  unsigned char* const base = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  if (pos_ != base) std::memmove(base, pos_, kept);
  if (kept == capacity_) {
    // A line longer than the buffer: grow (up to the line limit) so it can be returned whole.
    if (capacity_ >= maxLineBytes_) return false;
    auto bigger = std::make_unique<unsigned char[]>(capacity_ * 2);
    std::memcpy(bigger.get(), base, kept);
    buffer_ = std::move(bigger);
    capacity_ *= 2;
  }
  unsigned char* const start = buffer_.get();
  pos_ = start;
  end_ = start + kept;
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

bool TextFile::eof() {
  requireOpen();
  consumePendingLineFeed();
  while (pos_ == end_) {
    if (!refill() && pos_ == end_) return true;
  }
  return false;
}

RawLine TextFile::skipOverlongLine() {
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
      pos_ = crPos + 1;
      end_ = limit;
      pendingLineFeed_ = true;
      return {nullptr, seen, true};
    }
    seen += static_cast<std::size_t>(limit - end_);
  }
  return {nullptr, seen, true};
}

RawLine TextFile::readRawLine() {
  requireOpen();
  consumePendingLineFeed();
  for (;;) {
    const std::size_t avail = static_cast<std::size_t>(end_ - pos_);
    if (void* cr = std::memchr(pos_, kCarriageReturn, avail)) {
      auto* crPos = static_cast<unsigned char*>(cr);
      RawLine line{pos_, static_cast<std::size_t>(crPos - pos_), false};
      pos_ = crPos + 1;
      pendingLineFeed_ = true;
      return line;
    }
    if (!refill()) {
      if (eod_) {
        RawLine line{pos_, static_cast<std::size_t>(end_ - pos_), false};
        pos_ = end_;
        return line;
      }
      return skipOverlongLine();
    }
  }
}

std::string TextFile::readLine() { return std::string(readRawLine().view()); }

}  // namespace kardyl
