#include "tools/import/TextConverter.h"

#include "files/Cp1251.h"

namespace kardyl::import {

namespace {

constexpr char32_t kStressMark = 0x0301;
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

Utf8Char decodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (text.size() < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80) return {kReplacement, 1};
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {kReplacement, 1};
  return {value, length};
}

void appendUtf8Char(std::string& out, char32_t c) {
  const auto add = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    add(0xC0 | (c >> 6)), add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    add(0xE0 | (c >> 12)), add(0x80 | ((c >> 6) & 0x3F)), add(0x80 | (c & 0x3F));
  } else {
    add(0xF0 | (c >> 18)), add(0x80 | ((c >> 12) & 0x3F)), add(0x80 | ((c >> 6) & 0x3F)),
        add(0x80 | (c & 0x3F));
  }
}

void TextConverter::put(char32_t c, std::string& out, const Place& where) {
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  if (c < 0x20 || c == 0x7F) {
    if (c == '\t' || c == '\n' || c == '\r') out += ' ';
    return;
  }
  if (c == kStressMark || c == kByteOrderMark) return;
  if (const auto byte = unicodeToCp1251(c))
    out += static_cast<char>(*byte);
  else
    replace(c, out, where);
}

void TextConverter::replace(char32_t c, std::string& out, const Place& where) {
  if (strict_) {
    fail(where, c == kReplacement
                    ? "broken UTF-8 (--strict)"
                    : "character " + codePointName(c) + " is not in CP1251 (--strict)");
  }
  if (replaced_++ == 0) firstReplaced_ = where.describe();
  out += '?';
}

void TextConverter::appendUtf8(std::string_view utf8, std::string& out, const Place& where) {
  out.reserve(out.size() + utf8.size());
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead >= 0x20 && lead < 0x7F) {
      out += static_cast<char>(lead);
      utf8.remove_prefix(1);
      continue;
    }
    const Utf8Char ch = decodeUtf8(utf8);
    put(ch.value, out, where);
    utf8.remove_prefix(ch.length);
  }
}

void TextConverter::appendSingleByte(std::string_view bytes, const CodePage& page, std::string& out,
                                     const Place& where) {
  for (const char b : bytes) put(page[static_cast<unsigned char>(b)], out, where);
}

}  // namespace kardyl::import
