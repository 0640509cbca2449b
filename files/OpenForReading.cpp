#include "files/OpenForReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Error.h"

namespace kardyl {

int openForReading(const std::string& name) {
  if (name.empty()) throwInOut(io::kFileNotFound);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwErrno(errno, name);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throwErrno(err, name);
  }
  return fd;
}

}  // namespace kardyl
