// Must not compile: a lone continuation byte is no UTF-8.
#include "files/Cp1251Literal.h"

inline constexpr const auto& kText = kardyl::cp1251<u8"a\x80">;

int main() {
  return kText[0];
}
