#include "tools/mzl/Utf8.h"

#include <algorithm>

namespace kardyl::mzl {

std::size_t findBrokenUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, smallest = 0x80, c = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, smallest = 0x800, c = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, smallest = 0x10000, c = lead & 0x07u;
    } else {
      return i;
    }
    if (length > text.size() - i) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::size_t countCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace kardyl::mzl
