#include "tools/mzl/TextForm.h"

#include <array>

#include "files/Cp1251.h"

namespace kardyl::mzl {

namespace {

// The UTF-8 bytes of each CP1251 byte from 0x80 up: at most 3 bytes, the 4th is the length.
using Sequence = std::array<char, 4>;

std::array<Sequence, 128> makeHighHalf() {
  std::array<Sequence, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string utf8 = cp1251ToUtf8(std::string(1, static_cast<char>(0x80 + i)));
    Sequence& s = table[i];
    for (std::size_t k = 0; k < utf8.size(); ++k) s[k] = utf8[k];
    s[3] = static_cast<char>(utf8.size());
  }
  return table;
}

}  // namespace

void writeText(Output& out, std::string_view cp1251, TextForm form) {
  if (form == TextForm::Cp1251) {
    out.write(cp1251);
    return;
  }
  static const std::array<Sequence, 128> kHighHalf = makeHighHalf();
  // Converted into one reused buffer and written in one call: Cyrillic text has a high byte
  // every other byte, and a write per character costs more than the conversion.
  thread_local std::string utf8;
  utf8.clear();
  utf8.reserve(cp1251.size() * 2);
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      const Sequence& s = kHighHalf[byte - 0x80u];
      utf8.append(s.data(), static_cast<std::size_t>(s[3]));
    }
  }
  out.write(utf8);
}

}  // namespace kardyl::mzl
