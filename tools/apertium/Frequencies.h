#pragma once
// How common a Russian word is in real text: occurrences of its lemma in a Russian corpus
// (resources/dictionary/russian-frequencies.txt, made by scripts/russian-frequencies). It orders
// the words of a card that the lexicons alone leave tied.
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kardyl::apertium {

class Frequencies {
 public:
  // Lines "lemma<TAB>count" in UTF-8; "#" lines and blank lines skipped. A malformed line throws
  // Error naming its number.
  static Frequencies read(std::istream& in);
  // The file at `path`; one that cannot be read throws InOutError.
  static Frequencies readFile(const std::string& path);

  // The occurrences of a Russian translation (CP1251, as on a card), ё counted as е; of several
  // words, those of the rarest (a phrase is at most as common as each of its words). 0 for a
  // word the corpus does not hold.
  unsigned of(std::string_view russian) const;
  bool empty() const noexcept { return counts_.empty(); }

 private:
  std::unordered_map<std::string, unsigned> counts_;  // CP1251, ё written е
};

}  // namespace kardyl::apertium
