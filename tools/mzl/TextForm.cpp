#include "tools/mzl/TextForm.h"

#include <array>
#include <cstring>

#include "files/Cp1251.h"

namespace kardyl::mzl {

namespace {

// Each CP1251 byte's UTF-8 form, 1 to 3 bytes; the 4th byte holds its length. Forms are stored
// four bytes at a time, the length included, so that the loop below has no branch per character:
// what lies past a form is written over by the next one.
using Utf8Form = std::array<char, 4>;

std::array<Utf8Form, 256> makeUtf8Forms() {
  std::array<Utf8Form, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const std::string utf8 = cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
    Utf8Form& form = table[byte];
    for (std::size_t k = 0; k < utf8.size(); ++k) form[k] = utf8[k];
    form[3] = static_cast<char>(utf8.size());
  }
  return table;
}

}  // namespace

void writeText(Output& out, std::string_view cp1251, TextForm form) {
  if (form == TextForm::Cp1251) {
    out.write(cp1251);
    return;
  }
  static const std::array<Utf8Form, 256> kUtf8Forms = makeUtf8Forms();
  // Converted a slice at a time into one buffer and written in one call a slice: Cyrillic text
  // has a high byte every other byte, and a write per character costs more than the conversion.
  // The buffer has room for three bytes a character and the one more that the last form stores.
  constexpr std::size_t kSliceBytes = 8192;
  std::array<char, 3 * kSliceBytes + 1> utf8;
  for (std::size_t from = 0; from < cp1251.size(); from += kSliceBytes) {
    char* to = utf8.data();
    for (const char c : cp1251.substr(from, kSliceBytes)) {
      const Utf8Form& utf8Form = kUtf8Forms[static_cast<unsigned char>(c)];
      std::memcpy(to, utf8Form.data(), utf8Form.size());
      to += utf8Form[3];
    }
    out.write(std::string_view(utf8.data(), static_cast<std::size_t>(to - utf8.data())));
  }
}

}  // namespace kardyl::mzl
