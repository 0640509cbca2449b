#pragma once
// The single-byte code pages a DSL header may name ("Cyrillic", "Latin", ...).
#include <optional>
#include <string_view>

#include "tools/import/TextConverter.h"

namespace kardyl::import {

// The code page a DSL "#SOURCE_CODE_PAGE"/"#CODEPAGE" value names, matched without regard to
// case; none for a name it does not know.
std::optional<CodePage> dslCodePage(std::string_view name);

// A Windows code page by its iconv name ("CP1251"); none when the system does not know it.
std::optional<CodePage> windowsCodePage(const char* iconvName);

}  // namespace kardyl::import
