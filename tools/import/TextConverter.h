#pragma once
// Source text to the program's CP1251: combining stress marks (U+0301) are dropped, tabs become
// spaces and other control characters are dropped (they would be stored as line ends or as the
// end of the data); any other character CP1251 lacks becomes "?" and is counted, or refused when
// the import is strict.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/Utf8.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {

// The characters of a single-byte code page, by byte.
using CodePage = std::array<char32_t, 256>;

class TextConverter {
 public:
  explicit TextConverter(bool strict = false) : strict_(strict) {}

  // Appends the CP1251 form of one character.
  void put(char32_t c, std::string& out, const Place& where);
  // Appends the CP1251 form of UTF-8 text; each byte of broken UTF-8 counts as a character
  // CP1251 lacks.
  void appendUtf8(std::string_view utf8, std::string& out, const Place& where);
  // Appends the CP1251 form of text in a single-byte code page.
  void appendSingleByte(std::string_view bytes, const CodePage& page, std::string& out,
                        const Place& where);

  std::string fromUtf8(std::string_view utf8, const Place& where) {
    std::string out;
    appendUtf8(utf8, out, where);
    return out;
  }

  // Characters that became "?", and where the first of them stood.
  std::size_t replaced() const noexcept { return replaced_; }
  const std::string& firstReplaced() const noexcept { return firstReplaced_; }

 private:
  void replace(char32_t c, std::string& out, const Place& where);

  bool strict_;
  std::size_t replaced_ = 0;
  std::string firstReplaced_;
};

}  // namespace kardyl::import
