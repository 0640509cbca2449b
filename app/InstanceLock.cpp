#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kardyl {

namespace {

// Opens `path` as this user's `S_IFREG` or `S_IFDIR`; -1 with `problem` set when it is not.
int openOwn(const std::string& path, int flags, mode_t kind, std::string& problem) {
  // Not inherited: a browser started from the help menu must not keep the folder locked after
  // the program has ended. Never through a link, and never waiting on a FIFO.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    problem = path + (errno == ELOOP     ? " is a symbolic link"
                      : errno == EISDIR  ? " is a folder"
                      : errno == ENOTDIR ? " is not a folder"
                                         : ": " + std::string(std::strerror(errno)));
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    problem = path + ": " + std::strerror(errno);
  else if ((info.st_mode & S_IFMT) != kind)
    problem = path + (kind == S_IFDIR ? " is not a folder" : " is not a plain file");
  else if (info.st_uid != ::geteuid())
    problem = path + " belongs to user " + std::to_string(info.st_uid);
  else
    return fd;
  ::close(fd);
  return -1;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& path, const std::string& folder) {
  fd_ = openOwn(path, O_RDWR | O_CREAT, S_IFREG, problem_);
  if (fd_ < 0) {
    std::string folderProblem;
    fd_ = openOwn(folder, O_RDONLY | O_DIRECTORY, S_IFDIR, folderProblem);
    if (fd_ < 0) problem_ += "; " + folderProblem;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::tryTake() {
  if (held_) return true;
  if (fd_ < 0) return false;
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
  return held_;
}

}  // namespace kardyl
