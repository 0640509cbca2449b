/*
 * Reads one source file through a descriptor and turns a failed open, read or size query into an
 * import error naming its path. System error texts arrive in CP1251 and become UTF-8 on the way to
 * fail. Sequential reads move the descriptor's position, while reads at an offset leave it where
 * it is.
 */
#include "tools/import/Descriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "files/OpenForReading.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {

void failFile(const std::string& path, std::string_view text) {
  fail(Place{path}, text);
}

Descriptor::Descriptor(const std::string& path) : path_(path) {
  try {
    // If this throws, construction never completes, so the destructor does not run and close never
    // sees the -1.
    fd_ = openForReading(path);
  } catch (const InOutError& e) {
    failFile(path, cp1251ToUtf8(e.what()));
  }
}

Descriptor::~Descriptor() {
  ::close(fd_);
}

std::size_t Descriptor::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) failError(errno);
  }
}

bool Descriptor::readAt(char* buffer, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    // One pread may bring fewer bytes than asked, so buffer, size and offset advance together
    // until nothing is left.
    const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failError(errno);
    if (got == 0) return false;
    const auto n = static_cast<std::size_t>(got);
    buffer += n, size -= n, offset += n;
  }
  return true;
}

std::uint64_t Descriptor::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) failError(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void Descriptor::failError(int err) const {
  failFile(path_, cp1251ToUtf8(inOutMessage(inOutCodeForErrno(err, path_))));
}

bool startsWithGzipSignature(const std::string& path) {
  Descriptor file(path);
  unsigned char magic[2] = {};
  return file.readAt(reinterpret_cast<char*>(magic), 2, 0) && magic[0] == 0x1F && magic[1] == 0x8B;
}

}  // namespace kardyl::import
