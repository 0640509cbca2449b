// Must not compile: "日" has no CP1251 byte.
#include "files/Cp1251Literal.h"

inline constexpr const auto& kText = kardyl::cp1251<u8"Кардыль 日">;

int main() {
  return kText[0];
}
