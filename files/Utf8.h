#pragma once
// The one UTF-8 decoder of the program and its tools, for texts converted while compiling as for
// those converted while running. It is strict: overlong forms, surrogates, values past U+10FFFF,
// stray continuation bytes and sequences cut short are broken, never read as another character.
// What a caller does with a broken sequence is its policy: refuse the text, or put a replacement
// for the one byte and go on with the next.
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Character {
  char32_t value;      // kReplacementCharacter when broken
  std::size_t length;  // bytes taken: 1 for a broken sequence, so that reading goes on after it
  bool broken;
};

// The character that starts `text[0 … size)`; `size` must be at least 1.
template <typename Byte>
constexpr Utf8Character decodeUtf8(const Byte* text, std::size_t size) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  constexpr Utf8Character kBroken{kReplacementCharacter, 1, true};
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, false};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return kBroken;
  }
  if (size < length) return kBroken;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80) return kBroken;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kBroken;
  return {value, length, false};
}

inline Utf8Character decodeUtf8(std::string_view text) {
  return decodeUtf8(text.data(), text.size());
}

// Appends the UTF-8 form of `c` (a Unicode scalar value).
void appendUtf8(std::string& out, char32_t c);

// The number of characters in the well-formed UTF-8 text.
std::size_t countUtf8Characters(std::string_view text);

}  // namespace kardyl
