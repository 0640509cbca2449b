/*
 * Converts between CP1251 bytes and QString, one byte to one UTF-16 unit; decoding uses a table
 * built once, encoding gives up at the first character without a byte.
 */
#include "ui/QtText.h"

#include <array>

#include "files/Cp1251.h"

namespace kardyl {

namespace {

const std::array<char16_t, 256>& unicodeTable() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
      t[b] = static_cast<char16_t>(cp1251ToUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  return table;
}

}  // namespace

void appendCp1251(QString& to, std::string_view cp1251) {
  const auto& table = unicodeTable();
  const qsizetype start = to.size();
  // Growing once lets the loop write in place, after the existing text.
  to.resize(start + static_cast<qsizetype>(cp1251.size()));
  QChar* out = to.data() + start;
  // Without the cast, byte 0xC0 could be index -64 where char is signed.
  for (const char c : cp1251) *out++ = QChar(table[static_cast<unsigned char>(c)]);
}

QString fromCp1251(std::string_view cp1251) {
  QString text;
  appendCp1251(text, cp1251);
  return text;
}

std::optional<std::string> toCp1251(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    // Characters beyond U+FFFF come as surrogate pairs, which no single byte can hold.
    if (c.isSurrogate()) return std::nullopt;
    const auto byte = unicodeToCp1251(c.unicode());
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace kardyl
