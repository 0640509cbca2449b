#pragma once
// The single-byte Windows Cyrillic code page that all of the program's text is kept in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kardyl {

char32_t cp1251ToUnicode(unsigned char byte);
std::optional<unsigned char> unicodeToCp1251(char32_t c);

// "U+0401" and the like, for messages about a character.
std::string codePointName(char32_t c);

// Lower case as the query box makes it: Latin and Cyrillic letters (Ў, І, Ё, Ґ, Є, Ї … too).
unsigned char cp1251Lower(unsigned char byte);
std::string cp1251Lower(std::string_view text);

std::string cp1251ToUtf8(std::string_view cp1251);

// UTF-8 to CP1251, refusing: the conversion stops at the first broken sequence (see Utf8.h) or
// character CP1251 lacks. Callers that replace such characters instead decode with decodeUtf8
// and store with unicodeToCp1251 themselves.
struct Utf8Conversion {
  std::string text;  // CP1251, up to the first failure
  bool ok = true;
  bool broken = false;        // the failure is broken UTF-8 ...
  std::size_t badOffset = 0;  // byte offset in the UTF-8 input of the first failure
  char32_t badCharacter = 0;  // ... or this character (U+FFFD for broken UTF-8)
};
Utf8Conversion utf8ToCp1251(std::string_view utf8);

}  // namespace kardyl
