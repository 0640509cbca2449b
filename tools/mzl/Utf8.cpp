/*
 * Turns UTF-8 into CP1251 and counts characters. The conversion copies ASCII bytes as they are,
 * decodes longer sequences with full checks, then looks the code point up in a reverse table built
 * once, on first use. The first broken sequence or unmappable character ends it, and the text
 * converted so far stays in the result.
 */
#include "tools/mzl/Utf8.h"

#include <algorithm>
#include <array>

#include "files/Cp1251.h"

namespace kardyl::mzl {

namespace {

// Decodes the sequence at text[i]; false when it is broken.
bool decodeAt(std::string_view text, std::size_t i, char32_t& c, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  char32_t smallest = 0;
  if (lead < 0x80) {
    c = lead, length = 1;
    return true;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, smallest = 0x80, c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, smallest = 0x800, c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, smallest = 0x10000, c = lead & 0x07u;
  } else {
    return false;
  }
  // Tested before the loop, so a sequence cut off by the end of the text is not read past it.
  if (length > text.size() - i) return false;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3Fu);
  }
  // The lower bound rejects overlong forms: C1 81 decodes to 0x41, below the 0x80 a two-byte
  // sequence must reach.
  return c >= smallest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Every character CP1251 has lies below U+2200; -1 marks those it lacks. Built from the code
// page's own table so the two directions cannot disagree.
constexpr char32_t kTableEnd = 0x2200;

const std::array<short, kTableEnd>& reverseTable() {
  static const std::array<short, kTableEnd> table = [] {
    std::array<short, kTableEnd> t{};
    t.fill(-1);
    for (int b = 0; b < 256; ++b) {
      const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(b));
      if (c < kTableEnd) t[c] = static_cast<short>(b);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::size_t countCharacters(std::string_view text) {
  // Skips continuation bytes (10xxxxxx), so a sequence counts once, by its lead byte.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

Cp1251Conversion utf8ToCp1251Strict(std::string_view utf8) {
  const auto& table = reverseTable();
  Cp1251Conversion result;
  result.text.reserve(utf8.size());
  char32_t c = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); i += length) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      result.text += utf8[i];
      length = 1;
      continue;
    }
    if (!decodeAt(utf8, i, c, length)) {
      result.badOffset = i;
      result.broken = true;
      return result;
    }
    // D0 96 decodes to U+0416 and becomes the byte C6; the range test keeps larger code points
    // from indexing past the table.
    const short byte = c < kTableEnd ? table[c] : short{-1};
    if (byte < 0) {
      result.badOffset = i;
      result.badCharacter = c;
      return result;
    }
    result.text += static_cast<char>(byte);
  }
  return result;
}

}  // namespace kardyl::mzl
