#include "tools/mzl/Output.h"

#include <cerrno>

#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

void FileOutput::deliver(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw fileFailure(name_, errno);
}

void FileOutput::finish() {
  if (std::fflush(file_) != 0) throw fileFailure(name_, errno);
}

}  // namespace kardyl::mzl
