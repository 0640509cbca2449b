#include "tools/import/ImportError.h"

namespace kardyl::import {

std::string Place::describe() const {
  std::string out(file);
  if (line != 0) out += ":" + std::to_string(line);
  if (!entry.empty()) {
    // A runaway head-word (a broken index) is shortened; the cut may split a character.
    constexpr std::size_t kShown = 60;
    out += ": entry '";
    out += entry.substr(0, kShown);
    if (entry.size() > kShown) out += "...";
    out += "'";
  }
  return out;
}

void fail(const Place& place, std::string_view text) {
  throw ImportError(place.describe() + ": " + std::string(text));
}

}  // namespace kardyl::import
