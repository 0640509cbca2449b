#pragma once
// Strict UTF-8 for text given to the tool, and its conversion to CP1251.
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl::mzl {

// The number of characters in well-formed UTF-8 text.
std::size_t countCharacters(std::string_view text);

struct Cp1251Conversion {
  std::string text;                                // CP1251, up to the first problem
  std::size_t badOffset = std::string_view::npos;  // byte offset of the first problem, if any
  bool broken = false;                             // the problem is broken UTF-8 ...
  char32_t badCharacter = 0;                       // ... or this character, which CP1251 lacks
};

// Converts UTF-8 to CP1251 in one pass, stopping at the first problem: broken UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included) or a character CP1251 lacks.
Cp1251Conversion utf8ToCp1251Strict(std::string_view utf8);

}  // namespace kardyl::mzl
