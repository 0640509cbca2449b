#pragma once
// What file tests look at after an operation: the error code it raised, the folder's names.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/Error.h"

namespace kardyl::testing {

// The InOutError code `action` throws, 0 when it throws none.
inline int codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InOutError& e) {
    return e.code();
  }
  return 0;
}

// The names in `folder`, sorted: what an operation left behind.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kardyl::testing
