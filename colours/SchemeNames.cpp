/*
 * Looks a name up by a linear search, comparing lower-cased copies.
 */
#include "colours/SchemeNames.h"

#include "files/Cp1251.h"

namespace kardyl {

int findSchemeName(const std::vector<std::string>& names, std::string_view text) {
  const std::string wanted = cp1251Lower(text);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Comparing sizes first spares lower-casing names that cannot match.
    if (names[i].size() == wanted.size() && cp1251Lower(names[i]) == wanted)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace kardyl
