#pragma once
// Word pairs of Apertium's lexicons that the dictionary leaves out because they are false: цень
// (тень) given as облако, вуха (ухо) as уха, the fish soup. Read from
// resources/dictionary/corrections.txt, each with the reason a reader can check.
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kardyl::apertium {

class Corrections {
 public:
  // Lines "Belarusian lemma | Russian lemma | why", UTF-8; "#" lines and blank lines skipped.
  // A line without the three fields, or with a word no card can spell, throws Error naming its
  // number.
  static Corrections read(std::istream& in);
  // The file at `path`; one that cannot be read throws InOutError.
  static Corrections readFile(const std::string& path);

  // Whether the pair of a head-word and a Russian translation (CP1251, as on a card) is left out.
  bool drops(std::string_view headword, std::string_view russian) const;
  std::size_t size() const noexcept { return pairs_.size(); }

 private:
  std::set<std::pair<std::string, std::string>, std::less<>> pairs_;
};

}  // namespace kardyl::apertium
