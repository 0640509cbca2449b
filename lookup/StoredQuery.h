#pragma once
#include <string_view>

#include "files/LineRules.h"

namespace kardyl {

// Whether a query in its stored form can be part of a line at all: it is not empty and holds no
// line end and no 0x1A, so that each place it occurs lies within one line.
inline bool canBePartOfALine(std::string_view stored) {
  return !stored.empty() &&
         stored.find(static_cast<char>(lines::kCarriageReturn)) == std::string_view::npos &&
         stored.find(static_cast<char>(lines::kEndOfData)) == std::string_view::npos;
}

}  // namespace kardyl
