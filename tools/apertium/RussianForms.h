#pragma once
// The inflected forms of Russian lemmas, so that a card can carry the forms of its Russian words
// for the search from Russian. Three kinds of source tie a form to its lemma:
//   - Russian morphological analysers (Apertium's), read as analyses "form → lemma<tags>";
//   - a spelling dictionary (hunspell's ru_RU), whose stems carry affix rules: the forms a
//     lemma's stem makes are that lemma's forms. Its irregular forms (шёл, выбери) stand as stems
//     of their own, tied to nothing, so only a stem spelt as a card's word is ever expanded.
// A form that the sources disagree about is left out: a wrong lemma on a card misleads a reader
// more than a missing form does (see formsOf).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/apertium/LemmaPairs.h"
#include "tools/hunspell/SpellingDictionary.h"

namespace kardyl::apertium {

class RussianForms {
 public:
  // An analysis of analyser number `analyser` (0, 1 …): source the form, target the lemma,
  // targetTag its part of speech.
  void add(const LemmaPair& analysis, std::size_t analyser = 0);
  // The spelling dictionary to expand card words with; null for none. Kept by reference.
  void setSpelling(const hunspell::SpellingDictionary* spelling) { spelling_ = spelling; }

  // The forms of `lemma` (CP1251, lower case) as the part of speech `kind` (an abbreviation of
  // partOfSpeech), or of any part of speech when an analyser has none of that one: what the
  // sources tie to it, the analysers' first, in the order found, without repeats.
  //
  // A form the spelling dictionary ties to the lemma is left out when an analyser contradicts
  // it: the analyser knows the lemma, knows the form, and never ties the two. The dictionary
  // has no parts of speech and files homographs under one stem (берег, the noun, also makes
  // береги, which the analysers read as беречь), so its word is the weaker. The other ways
  // round are no contradiction: the dictionary's analysis of a form names the stem it is made
  // from, which need not be a lemma (выберите is made from выбери), and its silence about an
  // irregular form (нашёл) says nothing; the two analysers come from one Russian lexicon, and
  // where they differ one of them lacks a form (a short adjective, a participle), it does not
  // name another lemma for it.
  std::vector<std::string> formsOf(const std::string& lemma, std::string_view kind);

  std::size_t size() const noexcept { return read_; }
  // Forms left out because the sources disagreed about their lemma (each lemma and form once).
  std::size_t contradicted() const noexcept { return counted_.size(); }
  // Forms that only the spelling dictionary gave (each lemma and form once).
  std::size_t fromSpellingOnly() const noexcept { return fromSpelling_.size(); }

 private:
  using LemmaId = std::uint32_t;
  struct Analyser {
    // by lemma: part of speech -> forms, in the order read, without repeats
    std::unordered_map<LemmaId, std::map<std::string_view, std::vector<std::string>>> forms;
    // by form, ё written е: the lemmas it is a form of
    std::unordered_map<std::string, std::vector<LemmaId>> lemmasOf;
  };
  LemmaId idOf(const std::string& lemma);
  const std::vector<std::string>& analysedForms(const Analyser& analyser, LemmaId lemma,
                                                std::string_view kind) const;
  std::vector<std::string> spellingForms(const std::string& lemma) const;
  bool analyserContradicts(const Analyser& analyser, LemmaId lemma, const std::string& form) const;

  std::unordered_map<std::string, LemmaId> lemmaIds_;  // lemma, ё written е
  std::vector<Analyser> analysers_;
  const hunspell::SpellingDictionary* spelling_ = nullptr;
  std::size_t read_ = 0;
  std::unordered_set<std::string> counted_;       // "lemma|form" left out
  std::unordered_set<std::string> fromSpelling_;  // "lemma|form" only the dictionary gave
};

}  // namespace kardyl::apertium
