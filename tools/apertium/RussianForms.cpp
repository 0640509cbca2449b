#include "tools/apertium/RussianForms.h"

#include <algorithm>

#include "tools/apertium/PartOfSpeech.h"
#include "tools/apertium/Spelling.h"

namespace kardyl::apertium {

namespace {

// A form a query can be: one word, letters and inner hyphens only, so that the form is the first
// thing its line offers the search.
bool isSingleWord(std::string_view form) {
  if (form.empty() || form.front() == '-' || form.back() == '-') return false;
  return std::all_of(form.begin(), form.end(),
                     [](char c) { return c == '-' || static_cast<unsigned char>(c) > 0xA0; });
}

}  // namespace

void RussianForms::add(const LemmaPair& analysis) {
  const auto kind = partOfSpeech(analysis.targetTag);
  if (!kind) return;  // punctuation, numbers
  auto form = translationFor(analysis.source);
  auto lemma = translationFor(analysis.target);
  if (!form || !lemma || !isSingleWord(*form)) return;
  ++read_;
  auto& forms = forms_[withoutYo(*lemma)][kind->abbreviation];
  if (std::find(forms.begin(), forms.end(), *form) == forms.end())
    forms.push_back(std::move(*form));
}

const std::vector<std::string>& RussianForms::formsOf(const std::string& lemma,
                                                      std::string_view kind) const {
  static const std::vector<std::string> kNone;
  const auto found = forms_.find(withoutYo(lemma));
  if (found == forms_.end()) return kNone;
  const auto& kinds = found->second;
  const auto same = kinds.find(kind);
  if (same != kinds.end()) return same->second;
  // The lexicons and the analyser sometimes disagree on the part of speech ("мой" a determiner
  // or a pronoun); a word of one part of speech only is still the same word.
  if (kinds.size() == 1) return kinds.begin()->second;
  return kNone;
}

}  // namespace kardyl::apertium
