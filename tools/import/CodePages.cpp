/*
 * Builds tables from byte value to Unicode character for single-byte code pages. A DSL name is
 * lowercased and matched: "cyrillic" is filled from the built-in CP1251 table, other known names
 * go through iconv under their Windows name. An empty result means either an unknown name or a
 * code page that iconv cannot open.
 */
#include "tools/import/CodePages.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <string>

#include "files/Cp1251.h"

namespace kardyl::import {

namespace {

struct Alias {
  std::string_view dslName;
  const char* iconvName;
};

// "Cyrillic" is CP1251, the program's own code page, read by the program's own table.
constexpr std::string_view kCyrillic = "cyrillic";
// Names are compared with lowercased input, so they must be lowercase here.
constexpr std::array kAliases = {
    Alias{"latin", "CP1252"},  Alias{"easterneuropean", "CP1250"}, Alias{"easterneurope", "CP1250"},
    Alias{"greek", "CP1253"},  Alias{"turkish", "CP1254"},         Alias{"hebrew", "CP1255"},
    Alias{"arabic", "CP1256"}, Alias{"baltic", "CP1257"},          Alias{"vietnamese", "CP1258"},
};

std::string lower(std::string_view text) {
  std::string out;
  // The cast to unsigned char is needed because tolower() is undefined for negative values other
  // than EOF.
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<CodePage> windowsCodePage(const char* iconvName) {
  // Naming the byte order keeps iconv from writing a byte order mark ahead of the character.
  const iconv_t cd = ::iconv_open("UTF-32LE", iconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  CodePage page{};
  for (std::size_t b = 0; b < page.size(); ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      page[b] = 0xFFFD;  // a byte without a character
      continue;
    }
    // The bytes come lowest first: 0xC0 in CP1251 gives 10 04 00 00, which makes U+0410.
    page[b] = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
  }
  ::iconv_close(cd);
  return page;
}

std::optional<CodePage> dslCodePage(std::string_view name) {
  const std::string wanted = lower(name);
  if (wanted == kCyrillic) {
    CodePage page{};
    for (std::size_t b = 0; b < page.size(); ++b)
      page[b] = cp1251ToUnicode(static_cast<unsigned char>(b));
    return page;
  }
  for (const Alias& alias : kAliases)
    if (alias.dslName == wanted) return windowsCodePage(alias.iconvName);
  return std::nullopt;
}

}  // namespace kardyl::import
