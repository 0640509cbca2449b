#pragma once
// Builds dictionary file bytes in tests from readable UTF-8 lines.
#include <initializer_list>
#include <string>
#include <string_view>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"

namespace kardyl::testing {

// UTF-8 test text in the program's code page.
inline std::string cp(std::string_view utf8) { return utf8ToCp1251(utf8).text; }

// A first translation line in the dictionary's framing: "[m1][t]" before the text, "[/t]" after.
inline std::string framed(std::string_view body) { return "[m1][t]" + std::string(body) + "[/t]"; }

// Stores each line (UTF-8) shifted and ends it with CR LF.
inline std::string storedLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (const auto line : lines) out += encodeBytes(cp(line)) + "\r\n";
  return out;
}

}  // namespace kardyl::testing
