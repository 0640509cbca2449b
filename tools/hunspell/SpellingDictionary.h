#pragma once
// A hunspell spelling dictionary (.aff and .dic) read as a list of words with their forms: every
// line of the .dic is a stem, and its affix flags give the forms made from it. The stem's own
// word stands as the forms' lemma; where a dictionary lists an irregular form as a stem of its
// own (Russian шёл, выбери), that form is a "lemma" of nothing but itself, so a caller ties
// forms only to words it knows to be lemmas.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/hunspell/AffixRules.h"

namespace kardyl::hunspell {

class SpellingDictionary {
 public:
  // Reads the affix rules and the word list (its first line, the count, is skipped). A broken
  // file throws Error.
  static SpellingDictionary read(std::istream& aff, std::istream& dic);
  // `base` names both files without their extension, as hunspell's -d does:
  // /usr/share/hunspell/ru_RU reads ru_RU.aff and ru_RU.dic. A file that cannot be read throws
  // InOutError naming it.
  static SpellingDictionary open(const std::string& base);

  std::size_t stemCount() const noexcept { return stems_.size(); }
  bool hasStem(std::string_view word) const { return stems_.count(std::string(word)) != 0; }
  // Every form the stems spelt `word` give: the word itself first, then what its rules make, in
  // the affix file's order, without repeats. Empty when no stem is spelt so.
  std::vector<std::string> formsOf(std::string_view word) const;
  // Every stem whose rules make `form`, the affix file's analysis of it; a stem spelt as the
  // form counts too. UTF-8 in, UTF-8 out.
  std::vector<std::string> stemsOf(std::string_view form) const;

 private:
  bool hasFlag(const std::string& stem, const std::string& flag) const;

  AffixRules rules_;
  // by stem (UTF-8): the flags of each line spelt so (homographs are lines of their own)
  std::unordered_map<std::string, std::vector<std::vector<std::string>>> stems_;
  // suffix rules by what they add, for the analysis
  std::unordered_map<Text, std::vector<const AffixRule*>> suffixesByAdd_;
  std::unordered_map<Text, std::vector<const AffixRule*>> prefixesByAdd_;
};

}  // namespace kardyl::hunspell
