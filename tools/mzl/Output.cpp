#include "tools/mzl/Output.h"

#include <cerrno>

#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

[[noreturn]] void outputFailure(const std::string& name, int err) {
  // A stream the shell closed (">&-") has no file behind it; its error number says nothing.
  if (err == EBADF) throw Failure("mzl: " + name + " is closed");
  throw fileFailure(name, err);
}

}  // namespace

void FileOutput::deliver(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    outputFailure(name_, errno);
}

void FileOutput::finish() {
  if (std::fflush(file_) != 0) outputFailure(name_, errno);
}

}  // namespace kardyl::mzl
