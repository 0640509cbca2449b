/*
 * Converts CP1251 names to UTF-8 before the file system sees them.
 */
#include "ui/Paths.h"

#include <filesystem>
#include <system_error>

#include "files/Cp1251.h"

namespace kardyl {

std::string nativePath(std::string_view cp1251Path) {
  return cp1251ToUtf8(cp1251Path);
}

bool isExistingFile(std::string_view cp1251Path) {
  if (cp1251Path.empty()) return false;
  std::error_code ec;
  // With ec, a failed lookup gives false, not an exception.
  return std::filesystem::is_regular_file(std::filesystem::path(nativePath(cp1251Path)), ec);
}

}  // namespace kardyl
