#pragma once
// Texts written readably in the source, as UTF-8 literals, and stored as the CP1251 bytes the
// program works with. The conversion runs while compiling:
//   inline constexpr const auto& kTitle = cp1251<u8"Кардыль">;
// gives a `const char[8]` holding the seven CP1251 bytes and a terminating zero. A character
// CP1251 lacks, or broken UTF-8 (an overlong form or a surrogate too), stops the build at
// the text.
#include <cstddef>

#include "files/Cp1251Table.h"
#include "files/Utf8.h"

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
  const Utf8Character c = decodeUtf8(utf8.text + at, N - 1 - at);
  if (c.broken) theTextIsBrokenUtf8();
  at += c.length;
  return c.value;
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
