#pragma once
// Texts written readably in the source, as UTF-8 literals, and stored as the CP1251 bytes the
// program works with. The conversion runs while compiling:
//   inline constexpr const auto& kTitle = cp1251<u8"Кардыль">;
// gives a `const char[8]` holding the seven CP1251 bytes and a terminating zero. A character
// CP1251 lacks, or broken UTF-8, stops the build at the text.
#include <cstddef>

#include "files/Cp1251Table.h"

namespace kardyl {

namespace detail {

// Never defined: reaching a call while compiling stops the build, and the message names it.
void theTextHoldsACharacterThatCp1251Lacks();
void theTextIsBrokenUtf8();

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char8_t text[N]{};
  consteval Utf8Literal(const char8_t (&utf8)[N]) {  // NOLINT: converts on purpose
    for (std::size_t i = 0; i < N; ++i) text[i] = utf8[i];
  }
};

// The character that starts at `at`; `at` moves past it.
template <std::size_t N>
constexpr char32_t nextCharacter(const Utf8Literal<N>& utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8.text[at]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > N - 1) theTextIsBrokenUtf8();
  char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8.text[at + k]);
    if ((next & 0xC0) != 0x80) theTextIsBrokenUtf8();
    c = (c << 6) | (next & 0x3Fu);
  }
  at += length;
  return c;
}

template <std::size_t N>
constexpr std::size_t characterCount(const Utf8Literal<N>& utf8) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < N - 1; ++count) nextCharacter(utf8, at);
  return count;
}

template <std::size_t N>
struct Cp1251Bytes {
  char text[N]{};
};

template <Utf8Literal utf8>
constexpr auto convertToCp1251() {
  Cp1251Bytes<characterCount(utf8) + 1> out{};
  std::size_t at = 0;
  for (std::size_t i = 0; at < sizeof(utf8.text) - 1; ++i) {
    const int byte = cp1251ByteOf(nextCharacter(utf8, at));
    if (byte < 0) theTextHoldsACharacterThatCp1251Lacks();
    out.text[i] = static_cast<char>(byte);
  }
  return out;
}

template <Utf8Literal utf8>
inline constexpr auto kCp1251Bytes = convertToCp1251<utf8>();

}  // namespace detail

template <detail::Utf8Literal utf8>
inline constexpr const auto& cp1251 = detail::kCp1251Bytes<utf8>.text;

}  // namespace kardyl
