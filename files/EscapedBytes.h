#pragma once
// How the tools print text that may hold control bytes: each control byte (0x00-0x1F, 0x7F) as
// \xHH and a backslash as \\, so that a printed line stays one line and no text reaches a
// terminal as a command; and how such text is read back.
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl {

inline constexpr bool needsEscape(unsigned char byte) noexcept {
  return byte < 0x20 || byte == 0x7F || byte == '\\';
}

// `text` itself when nothing needs escaping, otherwise the escaped text, built in `scratch`.
inline std::string_view escapeControlBytes(std::string_view text, std::string& scratch) {
  std::size_t i = 0;
  while (i < text.size() && !needsEscape(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return text;
  constexpr char kHex[] = "0123456789ABCDEF";
  scratch.assign(text, 0, i);
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      scratch += "\\\\";
    } else if (needsEscape(byte)) {
      scratch += "\\x";
      scratch += kHex[byte >> 4];
      scratch += kHex[byte & 15];
    } else {
      scratch += static_cast<char>(byte);
    }
  }
  return scratch;
}

inline std::string escapeControlBytes(std::string_view text) {
  std::string scratch;
  return std::string(escapeControlBytes(text, scratch));
}

// Reads the escapes back: \\ as a backslash and \xHH (HH below 80) as its byte; any other
// backslash stays as it is.
inline std::string unescapeControlBytes(std::string_view text) {
  const auto hexValue = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      const int high = hexValue(text[i + 2]);
      const int low = hexValue(text[i + 3]);
      if (high >= 0 && high < 8 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace kardyl
