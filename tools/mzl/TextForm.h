#pragma once
// The two forms the tool reads and writes text in: UTF-8 for people, CP1251 for exact bytes.
#include <string_view>

#include "tools/mzl/Output.h"

namespace kardyl::mzl {

enum class TextForm { Utf8, Cp1251 };

// Writes CP1251 text in the given form. In UTF-8 the byte 0x98, which has no character in
// CP1251, becomes U+0098, which reads back as 0x98.
void writeText(Output& out, std::string_view cp1251, TextForm form);

}  // namespace kardyl::mzl
