/*
 * Creates a uniquely named file and unlinks it while open, so the caller holds the data by the
 * descriptor alone and must close it.
 */
#include "tools/import/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/import/ImportError.h"

namespace kardyl::import {

int openTemporaryFile() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/mzl-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) temporaryFileFailure();
  ::unlink(pattern.c_str());
  return fd;
}

void temporaryFileFailure() {
  throw ImportError(std::string("temporary file: ") + std::strerror(errno));
}

}  // namespace kardyl::import
