#include "files/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "files/Error.h"

namespace kardyl {

namespace {

// ---- unfinished files a signal must not leave behind --------------------------------------

// Plain pointers the signal handler can read; each names the string of a live FileReplacement.
std::array<std::atomic<const char*>, 8> unfinishedFiles{};

bool registerUnfinished(const char* name) {
  for (auto& slot : unfinishedFiles) {
    const char* expected = nullptr;
    if (slot.compare_exchange_strong(expected, name)) return true;
  }
  return false;
}

void unregisterUnfinished(const char* name) {
  for (auto& slot : unfinishedFiles) {
    const char* expected = name;
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

// Files rewritten in place: the descriptor (plus one, so that 0 marks a free slot) and the
// length of the old contents, which cutting the file back to restores.
struct KeptFile {
  std::atomic<int> fdPlusOne{0};
  std::atomic<long long> oldSize{0};
};
std::array<KeptFile, 8> keptFiles{};
// A slot taken whose size is not written yet: the handler passes over it.
constexpr int kSlotBeingFilled = -1;

bool registerKept(int fd, off_t oldSize) {
  for (auto& slot : keptFiles) {
    // The slot is taken first and its size written only then: a size written into a slot that
    // turns out to be another file's would cut that file to the wrong length.
    int expected = 0;
    if (!slot.fdPlusOne.compare_exchange_strong(expected, kSlotBeingFilled)) continue;
    slot.oldSize.store(oldSize);
    slot.fdPlusOne.store(fd + 1);
    return true;
  }
  return false;
}

void unregisterKept(int fd) {
  for (auto& slot : keptFiles) {
    int expected = fd + 1;
    if (slot.fdPlusOne.compare_exchange_strong(expected, 0)) return;
  }
}

// The signals after which the tools end at once, leaving nothing unfinished behind.
constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removeUnfinishedAndEnd(int signal) {
  for (auto& slot : unfinishedFiles)
    if (const char* name = slot.load()) ::unlink(name);
  for (auto& slot : keptFiles)
    if (const int fdPlusOne = slot.fdPlusOne.load(); fdPlusOne > 0) [[maybe_unused]]
      const int cut = ::ftruncate(fdPlusOne - 1, slot.oldSize.load());
  // The handler was reset on entry: the signal, pending until we return, now ends the process.
  ::raise(signal);
}

// ---- the target ---------------------------------------------------------------------------

// A symbolic link is written through: the file it points at gets the new contents, and a link
// that points at nothing yet makes the file appear where it points.
std::string followLinks(const std::string& path) {
  std::filesystem::path target(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target.string();
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size())
      throwErrno(n < 0 ? errno : ELOOP, path);
    const std::filesystem::path next(std::string(link.data(), static_cast<std::size_t>(n)));
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  throwErrno(ELOOP, path);
}

// Beside the target, short enough for any target name.
std::string temporaryPattern(const std::string& target) {
  constexpr std::string_view kSuffix = ".tmp-XXXXXX";
  const std::filesystem::path p(target);
  const std::string base = p.filename().string().substr(0, NAME_MAX - kSuffix.size());
  return (p.parent_path() / (base + std::string(kSuffix))).string();
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

FileReplacement::FileReplacement(const std::string& path, OtherTargets others) : path_(path) {
  if (path.empty()) throwErrno(ENOENT, path);
  final_ = followLinks(path);

  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) throwErrno(errno, path);
  if (exists && S_ISDIR(old.st_mode)) throwErrno(EISDIR, path);

  // A regular file reached through a name that is no file of its own (/dev/stdout, a descriptor
  // in /proc) counts as one of the others, as does anything that is not a regular file.
  struct stat atFinal {};
  const bool replaceable =
      !exists || (S_ISREG(old.st_mode) && ::stat(final_.c_str(), &atFinal) == 0 &&
                  atFinal.st_dev == old.st_dev && atFinal.st_ino == old.st_ino);
  if (!replaceable) {
    if (others == OtherTargets::Refuse) throwErrno(EACCES, path);
    fd_ = ::open(path.c_str(),
                 O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISREG(old.st_mode) ? O_TRUNC : 0));
    if (fd_ < 0) throwErrno(errno, path);
    return;
  }
  if (exists) {
    // Not ours to replace: a file without any write bit (checked here, as the system lets a
    // privileged process past the bits), or one this process may not write.
    if ((old.st_mode & 0222) == 0) throwErrno(EACCES, path);
    if (::access(final_.c_str(), W_OK) != 0) throwErrno(errno, path);
  }

  std::string pattern = temporaryPattern(final_);
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    // A folder that takes no new file: the file itself may still be rewritten where it is.
    if (exists && (errno == EACCES || errno == EPERM)) {
      openInPlace();
      return;
    }
    throwErrno(errno, path);
  }
  temporary_ = std::move(pattern);
  registered_ = registerUnfinished(temporary_.c_str());

  if (exists) {
    // Owner and group first: changing them may clear the set-id bits the mode then restores.
    [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);
  } else {
    ::fchmod(fd_, newFileMode());
  }
}

// The new contents go after the old ones, which stay untouched until every new byte is on disk:
// a full disk or the file-size limit then only costs the tail, which is cut off again.
void FileReplacement::openInPlace() {
  fd_ = ::open(final_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throwErrno(errno, path_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || ::lseek(fd_, 0, SEEK_END) != st.st_size) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    throwErrno(err, path_);
  }
  oldSize_ = st.st_size;
  registered_ = registerKept(fd_, oldSize_);
}

void FileReplacement::restoreInPlace() noexcept {
  if (oldSize_ < 0 || fd_ < 0) return;
  [[maybe_unused]] const int cut = ::ftruncate(fd_, oldSize_);
}

// Moves the new contents from behind the old ones to the front and cuts the file to their length.
// The space is already the file's, so only a device error can stop it now; the signals that
// would otherwise end the process half-way wait until it is done.
void FileReplacement::moveInPlace() {
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < oldSize_) throwErrno(errno, path_);
  if (::fsync(fd_) != 0 && errno != EINVAL) throwErrno(errno, path_);
  sigset_t ending, before;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  ::sigprocmask(SIG_BLOCK, &ending, &before);
  struct Unblock {
    const sigset_t& before;
    ~Unblock() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
  } unblock{before};
  const off_t newSize = end - oldSize_;
  std::vector<char> block(std::size_t{1} << 20);
  for (off_t done = 0; done < newSize;) {
    const auto want =
        static_cast<std::size_t>(std::min<off_t>(newSize - done, static_cast<off_t>(block.size())));
    const ssize_t got = ::pread(fd_, block.data(), want, oldSize_ + done);
    if (got <= 0) throwErrno(got < 0 ? errno : EIO, path_);
    for (std::size_t put = 0; put < static_cast<std::size_t>(got);) {
      const ssize_t n = ::pwrite(fd_, block.data() + put, static_cast<std::size_t>(got) - put,
                                 done + static_cast<off_t>(put));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throwErrno(n < 0 ? errno : ENOSPC, path_);
      put += static_cast<std::size_t>(n);
    }
    done += got;
  }
  if (registered_) unregisterKept(fd_);
  registered_ = false;
  oldSize_ = -1;
  if (::ftruncate(fd_, newSize) != 0) throwErrno(errno, path_);
}

FileReplacement::~FileReplacement() {
  restoreInPlace();
  if (oldSize_ >= 0 && registered_) unregisterKept(fd_);
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    if (registered_) unregisterUnfinished(temporary_.c_str());
  }
}

void FileReplacement::write(std::string_view bytes) {
  if (fd_ < 0) throwInOut(io::kNotOpenForOutput);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      restoreInPlace();
      throwErrno(err, path_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void FileReplacement::commit() {
  if (fd_ < 0) throwInOut(io::kNotOpenForOutput);
  if (oldSize_ >= 0) moveInPlace();
  // Devices, pipes and terminals cannot be synced; that is no failure.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
    throwErrno(errno, path_);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0 && errno != EINTR) throwErrno(errno, path_);
  if (temporary_.empty()) return;
  if (std::rename(temporary_.c_str(), final_.c_str()) != 0) throwErrno(errno, path_);
  if (registered_) unregisterUnfinished(temporary_.c_str());
  temporary_.clear();
  syncFolder(std::filesystem::path(final_).parent_path());
}

void replaceFileContents(const std::string& path, std::string_view bytes, OtherTargets others) {
  FileReplacement file(path, others);
  file.write(bytes);
  file.commit();
}

void removeUnfinishedFilesOnSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = removeUnfinishedAndEnd;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  struct sigaction old {};
  if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kardyl
