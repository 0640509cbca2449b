#pragma once
// A dictionary file read back as cards: each head-word with its lines, decoded, as UTF-8.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lookup/Encoding.h"

namespace kardyl::apertium {

using StoredCards = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline StoredCards cardsIn(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  StoredCards cards;
  bool head = true;
  for (std::size_t from = 0; from < stored.size();) {
    std::size_t end = stored.find("\r\n", from);
    if (end == std::string::npos) end = stored.size();
    // Line ends are stored as they are; the importer writes no other CR.
    const std::string line = decodeBytes(std::string_view(stored).substr(from, end - from));
    from = end + 2;
    if (head) {
      cards.push_back({line, {}});
      head = false;
    } else if (line.empty()) {
      head = true;
    } else {
      cards.back().second.push_back(line);
    }
  }
  return cards;
}

}  // namespace kardyl::apertium
