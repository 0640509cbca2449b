#include "tools/mzl/PendingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

// The permissions a new file would get: the target's own when it exists, else 0666 less umask.
mode_t targetMode(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a symbolic link names is the one replaced, not the link.
std::string followLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

}  // namespace

PendingFile::PendingFile(std::string target)
    : target_(std::move(target)), final_(followLink(target_)) {
  std::string pattern = final_ + ".tmp-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw fileFailure(target_, errno);
  temporary_ = pattern;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int err = errno;
    ::close(fd);
    ::unlink(temporary_.c_str());
    throw fileFailure(target_, err);
  }
  output_ = std::make_unique<FileOutput>(file_, target_);
}

PendingFile::~PendingFile() {
  if (!committed_) discard();
}

void PendingFile::discard() noexcept {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  ::unlink(temporary_.c_str());
}

void PendingFile::commit() {
  output_->flush();
  if (::fsync(::fileno(file_)) != 0 || ::fchmod(::fileno(file_), targetMode(final_)) != 0)
    throw fileFailure(target_, errno);
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) throw fileFailure(target_, errno);
  if (::rename(temporary_.c_str(), final_.c_str()) != 0) throw fileFailure(target_, errno);
  committed_ = true;
}

}  // namespace kardyl::mzl
