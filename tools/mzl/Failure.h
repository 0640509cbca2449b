#pragma once
// The tool's own failures. Their text is UTF-8 and complete ("mzl: PATH: File not found"), unlike
// kardyl::Error, whose text is the program's CP1251 message alone.
#include <stdexcept>
#include <string>
#include <string_view>

#include "files/Error.h"

namespace kardyl::mzl {

// Ends the command with exit status 2 and its text on standard error.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A program error text (CP1251) as UTF-8.
std::string errorText(const kardyl::Error& error);

// "mzl: PATH: <the program's text for the error>".
Failure fileFailure(std::string_view path, const kardyl::Error& error);
Failure fileFailure(std::string_view path, int errnoValue);

// A problem at a place in a file: "PATH:LINE:COLUMN: text" (without the column when it is 0).
Failure placeFailure(std::string_view path, std::size_t line, std::size_t column,
                     std::string_view text);

}  // namespace kardyl::mzl
