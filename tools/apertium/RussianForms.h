#pragma once
// The inflected forms of Russian lemmas, read from a Russian morphological analyser, so that a
// card can carry the forms of its Russian words for the search from Russian.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/apertium/LemmaPairs.h"

namespace kardyl::apertium {

// The inflected forms of Russian lemmas, read from a Russian morphological analyser.
class RussianForms {
 public:
  // An analysis: source the form, target the lemma, targetTag its part of speech.
  void add(const LemmaPair& analysis);
  // The forms of `lemma` (CP1251, lower case) as the part of speech `kind` (an abbreviation of
  // partOfSpeech), or of any part of speech when it has none of that one. Never null.
  const std::vector<std::string>& formsOf(const std::string& lemma, std::string_view kind) const;
  std::size_t size() const noexcept { return read_; }

 private:
  // by lemma, ё written е: part of speech -> forms, in the order read, without repeats
  std::unordered_map<std::string, std::map<std::string_view, std::vector<std::string>>> forms_;
  std::size_t read_ = 0;
};

}  // namespace kardyl::apertium
