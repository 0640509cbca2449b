#pragma once
// Finding a typed scheme name in the list of names.
#include <string>
#include <string_view>
#include <vector>

namespace kardyl {

// The position of the first name that equals `text` when letter case is ignored (CP1251 letters,
// Belarusian and Russian included); -1 when there is none.
int findSchemeName(const std::vector<std::string>& names, std::string_view text);

}  // namespace kardyl
