// Must not compile: "\xC1\x81" is an overlong "A", not a letter.
#include "files/Cp1251Literal.h"

inline constexpr const auto& kText = kardyl::cp1251<
    u8"\xC1\x81"
    u8"bc">;

int main() {
  return kText[0];
}
