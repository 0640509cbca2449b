/*
 * Builds the messages of the tool's failures as UTF-8 text, either for a whole file or for a place
 * in it. The functions return the Failure and leave the throwing to the caller.
 */
#include "tools/mzl/Failure.h"

#include "files/Cp1251.h"

namespace kardyl::mzl {

std::string errorText(const kardyl::Error& error) {
  return cp1251ToUtf8(error.what());
}

Failure fileFailure(std::string_view path, const kardyl::Error& error) {
  return Failure("mzl: " + std::string(path) + ": " + errorText(error));
}

Failure fileFailure(std::string_view path, int errnoValue) {
  const std::string name(path);
  // Goes through InOutError so that system errors are worded like the reader's own.
  return fileFailure(path, InOutError(inOutCodeForErrno(errnoValue, name)));
}

Failure placeFailure(std::string_view path, std::size_t line, std::size_t column,
                     std::string_view text) {
  std::string where = std::string(path) + ":" + std::to_string(line) + ":";
  // Column 0 stands for a whole line: "a.txt:7: text" rather than "a.txt:7:3: text".
  if (column != 0) where += std::to_string(column) + ":";
  return Failure(where + " " + std::string(text));
}

}  // namespace kardyl::mzl
