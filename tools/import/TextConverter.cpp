/*
 * Turns characters into CP1251 bytes. put() decides whether one is kept, made a space, dropped or
 * passed to replace(), and both append methods go through it except for the printable ASCII that
 * appendUtf8() copies itself. The count and first place of replacements add up over all calls on
 * one converter.
 */
#include "tools/import/TextConverter.h"

#include "files/Cp1251.h"
#include "files/Utf8.h"

namespace kardyl::import {

namespace {

constexpr char32_t kStressMark = 0x0301;
constexpr char32_t kByteOrderMark = 0xFEFF;

}  // namespace

void TextConverter::put(char32_t c, std::string& out, const Place& where) {
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  if (c < 0x20 || c == 0x7F) {
    if (c == '\t' || c == '\n' || c == '\r') out += ' ';
    return;
  }
  // CP1251 has neither character, so without this test each would become "?" or stop a strict
  // import.
  if (c == kStressMark || c == kByteOrderMark) return;
  if (const auto byte = unicodeToCp1251(c))
    out += static_cast<char>(*byte);
  else
    replace(c, out, where);
}

void TextConverter::replace(char32_t c, std::string& out, const Place& where) {
  if (strict_) {
    // Broken UTF-8 decodes as the replacement character, and so does broken UTF-16.
    fail(where, c == kReplacementCharacter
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
    // These bytes are the same in CP1251, so decoding is skipped; the range must stay equal to the
    // one in put().
    if (lead >= 0x20 && lead < 0x7F) {
      out += static_cast<char>(lead);
      utf8.remove_prefix(1);
      continue;
    }
    const Utf8Character ch = decodeUtf8(utf8);
    put(ch.value, out, where);
    utf8.remove_prefix(ch.length);
  }
}

void TextConverter::appendSingleByte(std::string_view bytes, const CodePage& page, std::string& out,
                                     const Place& where) {
  for (const char b : bytes) put(page[static_cast<unsigned char>(b)], out, where);
}

}  // namespace kardyl::import
