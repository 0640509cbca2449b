#include "files/OpenForReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Error.h"

namespace kardyl {

int openForReading(const std::string& name) {
  if (name.empty()) throwInOut(io::kFileNotFound);
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the file type is checked on
  // what was opened, so nothing can swap it in between.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throwErrno(errno, name);
  struct stat st {};
  const int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
  if (err != 0) {
    ::close(fd);
    throwErrno(err, name);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::size_t readSome(int fd, void* into, std::size_t room, const std::string& name) {
  for (;;) {
    const ssize_t n = ::read(fd, into, room);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throwErrno(errno, name);
  }
}

ReadingFile::~ReadingFile() {
  ::close(fd_);
}

std::size_t ReadingFile::read(void* into, std::size_t room) {
  return readSome(fd_, into, room, name_);
}

}  // namespace kardyl
