// Must not compile: a UTF-16 surrogate written in UTF-8 is no character.
#include "files/Cp1251Literal.h"

inline constexpr const auto& kText = kardyl::cp1251<u8"a\xED\xA0\x80">;

int main() {
  return kText[0];
}
