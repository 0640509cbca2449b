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
  std::size_t start = 0;
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1251[i]);
    if (byte < 0x80) continue;
    out.write(cp1251.substr(start, i - start));
    const Sequence& s = kHighHalf[byte - 0x80u];
    out.write(std::string_view(s.data(), static_cast<std::size_t>(s[3])));
    start = i + 1;
  }
  out.write(cp1251.substr(start));
}

}  // namespace kardyl::mzl
