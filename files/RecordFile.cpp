/*
 * Reads fixed-size records by number through a descriptor that reset opens, after assign has given
 * the name. Seek only stores a number; read turns it into a byte offset for pread. The
 * descriptor's own position plays no part.
 */
#include "files/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "files/Error.h"
#include "files/OpenForReading.h"

namespace kardyl {

RecordFile::~RecordFile() {
  close();
}

void RecordFile::assign(std::string name) {
  close();
  name_ = std::move(name);
  assigned_ = true;
}

void RecordFile::close() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  position_ = 0;
}

void RecordFile::reset(std::size_t recordBytes) {
  close();
  if (!assigned_) throwInOut(io::kNotAssigned);
  if (recordBytes == 0) throw std::invalid_argument("record size must not be zero");
  const int fd = openForReading(name_);
  fd_ = fd;
  recordBytes_ = recordBytes;
}

void RecordFile::requireOpen() const {
  if (fd_ < 0) throwInOut(assigned_ ? io::kNotOpen : io::kNotAssigned);
}

std::int64_t RecordFile::recordCount() const {
  requireOpen();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throwErrno(errno, name_);
  // Division drops a partial tail: 1050 bytes in records of 100 count as 10.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(st.st_size) / recordBytes_);
}

void RecordFile::seek(std::int64_t record) {
  requireOpen();
  if (record < 0) throwInOut(io::kNegativeSeek);
  position_ = record;
}

void RecordFile::read(unsigned char* into) {
  requireOpen();
  // Checked first, this also keeps the product below within the file's size, so it cannot
  // overflow.
  if (position_ >= recordCount()) throwInOut(io::kReadBeyondEnd);
  const auto offset = static_cast<off_t>(static_cast<std::uint64_t>(position_) * recordBytes_);
  std::size_t got = 0;
  while (got < recordBytes_) {
    const ssize_t n =
        ::pread(fd_, into + got, recordBytes_ - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno(errno, name_);
    }
    // The file shrank under us: a short read.
    if (n == 0) throwInOut(io::kReadBeyondEnd);
    got += static_cast<std::size_t>(n);
  }
  // Reached only with a full record, so after a failure the position still names the same one.
  ++position_;
}

}  // namespace kardyl
