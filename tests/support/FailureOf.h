#pragma once
// The text of the file error an action fails with, for tests of file errors.
#include <functional>
#include <string>

#include "files/Error.h"

namespace kardyl::testing {

// The message of the InOutError `action` throws, or "no error" when it throws none.
inline std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InOutError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace kardyl::testing
