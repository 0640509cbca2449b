#include "files/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "files/Error.h"

namespace kardyl {

namespace {

// A symbolic link is replaced through: the file it points at gets the new contents.
std::filesystem::path finalTarget(const std::string& path) {
  std::filesystem::path target(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    const auto next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The unfinished file: removed again unless it was handed over.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    const std::string base = target.string() + ".new-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string candidate = base + std::to_string(attempt);
      fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        name_ = std::move(candidate);
        return;
      }
      if (errno != EEXIST) break;
    }
    error_ = errno;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int error() const noexcept { return error_; }
  int fd() const noexcept { return fd_; }
  const std::string& name() const noexcept { return name_; }

  // 0 on success, else the errno of the failed close.
  int close() noexcept {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void release() noexcept { name_.clear(); }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string name_;
};

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Best effort: makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replaceFileContents(const std::string& path, std::string_view bytes) {
  if (path.empty()) throwErrno(ENOENT, path);
  const std::filesystem::path target = finalTarget(path);
  TempFile temp(target);
  if (temp.fd() < 0) throwErrno(temp.error(), path);

  // The replacement keeps the old file's permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(temp.fd(), old.st_mode & 07777);

  if (const int err = writeAll(temp.fd(), bytes)) throwErrno(err, path);
  if (::fsync(temp.fd()) != 0 && errno != EINVAL) throwErrno(errno, path);
  if (const int err = temp.close()) throwErrno(err, path);
  if (std::rename(temp.name().c_str(), target.c_str()) != 0) throwErrno(errno, path);
  temp.release();
  syncFolder(target.parent_path());
}

}  // namespace kardyl
