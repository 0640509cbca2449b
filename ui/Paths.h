#pragma once
// File names the user types or the settings file holds are CP1251; the file system takes UTF-8.
#include <string>
#include <string_view>

namespace kardyl {

// The name as the operating system spells it.
std::string nativePath(std::string_view cp1251Path);

// True when the name (relative names from the working folder) is an existing file, not a folder.
bool isExistingFile(std::string_view cp1251Path);

}  // namespace kardyl
