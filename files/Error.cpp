/*
 * Turns operating-system errors into the program's own codes, and codes into message texts.
 * throwErrno translates the errno value and throws; throwInOut starts from a ready code. Either
 * way the InOutError constructor makes the text from the code, so the two agree.
 */
#include "files/Error.h"

#include <cerrno>
#include <filesystem>

namespace kardyl {

InOutError::InOutError(int code) : Error(inOutMessage(code)), code_(code) {}

std::string inOutMessage(int code) {
  switch (code) {
    case io::kFileNotFound:
      return "File not found";
    case io::kPathNotFound:
      return "Invalid filename";
    case io::kTooManyOpenFiles:
      return "Too many open files";
    case io::kAccessDenied:
      return "File access denied";
    case io::kReadBeyondEnd:
      return "Read beyond end of file";
    case io::kDiskFull:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      // Codes without a text of their own show their number: kNegativeSeek gives "I/O error 131".
      return "I/O error " + std::to_string(code);
  }
}

namespace {

// A missing file in an existing folder is "not found"; a missing folder makes the name invalid.
int codeForMissing(const std::string& path) {
  const std::filesystem::path p(path);
  const auto parent = p.parent_path();
  std::error_code ec;
  // A bare name such as "colors.clr" has no parent part and counts as a missing file. With the
  // error_code argument is_directory returns false instead of throwing, so a folder that cannot be
  // examined counts as missing.
  if (parent.empty() || std::filesystem::is_directory(parent, ec)) return io::kFileNotFound;
  return io::kPathNotFound;
}

}  // namespace

int inOutCodeForErrno(int errnoValue, const std::string& path) {
  switch (errnoValue) {
    case ENOENT:
      return path.empty() ? io::kFileNotFound : codeForMissing(path);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return io::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return io::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return io::kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return io::kDiskFull;
    case EROFS:
      return io::kWriteProtected;
    case EIO:
      return io::kReadFault;
    default:
      // Other errno values become the code unchanged.
      return errnoValue;
  }
}

void throwInOut(int code) {
  throw InOutError(code);
}

void throwErrno(int errnoValue, const std::string& path) {
  throw InOutError(inOutCodeForErrno(errnoValue, path));
}

}  // namespace kardyl
