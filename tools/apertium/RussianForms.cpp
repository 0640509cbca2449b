#include "tools/apertium/RussianForms.h"

#include <algorithm>

#include "files/Cp1251.h"
#include "lookup/WholeWord.h"
#include "tools/apertium/PartOfSpeech.h"
#include "tools/apertium/Spelling.h"

namespace kardyl::apertium {

namespace {

// A form a query can be: one word, the search's letters and inner hyphens only, so that the form is
// the first thing its line offers the search.
bool isSingleWord(std::string_view form) {
  if (form.empty() || form.front() == '-' || form.back() == '-') return false;
  return std::all_of(form.begin(), form.end(),
                     [](char c) { return c == '-' || isWordByte(static_cast<unsigned char>(c)); });
}

template <typename T>
bool contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

RussianForms::LemmaId RussianForms::idOf(const std::string& lemma) {
  return lemmaIds_.try_emplace(withoutYo(lemma), static_cast<LemmaId>(lemmaIds_.size()))
      .first->second;
}

void RussianForms::add(const LemmaPair& analysis, std::size_t analyser) {
  const auto kind = partOfSpeech(analysis.targetTag);
  if (!kind) return;  // punctuation, numbers
  auto form = translationFor(analysis.source);
  auto lemma = translationFor(analysis.target);
  if (!form || !lemma || !isSingleWord(*form)) return;
  ++read_;
  if (analysers_.size() <= analyser) analysers_.resize(analyser + 1);
  Analyser& a = analysers_[analyser];
  const LemmaId id = idOf(*lemma);
  auto& lemmas = a.lemmasOf[withoutYo(*form)];
  if (!contains(lemmas, id)) lemmas.push_back(id);
  auto& forms = a.forms[id][kind->abbreviation];
  if (!contains(forms, *form)) forms.push_back(std::move(*form));
}

const std::vector<std::string>& RussianForms::analysedForms(const Analyser& analyser, LemmaId lemma,
                                                            std::string_view kind) const {
  static const std::vector<std::string> kNone;
  const auto found = analyser.forms.find(lemma);
  if (found == analyser.forms.end()) return kNone;
  const auto& kinds = found->second;
  const auto same = kinds.find(kind);
  if (same != kinds.end()) return same->second;
  // The lexicons and the analyser sometimes disagree on the part of speech ("мой" a determiner
  // or a pronoun); a word of one part of speech only is still the same word.
  if (kinds.size() == 1) return kinds.begin()->second;
  return kNone;
}

std::vector<std::string> RussianForms::spellingForms(const std::string& lemma) const {
  std::vector<std::string> out;
  if (spelling_ == nullptr) return out;
  // Proper names stand capitalised in the dictionary and lower case on cards.
  std::string word = cp1251ToUtf8(lemma);
  if (!spelling_->hasStem(word) && !lemma.empty()) {
    std::string capital = lemma;
    const auto c = static_cast<unsigned char>(capital[0]);
    if (c >= 0xE0) capital[0] = static_cast<char>(c - 0x20);  // а…я to А…Я
    if (c == 0xB8) capital[0] = static_cast<char>(0xA8);      // ё to Ё
    word = cp1251ToUtf8(capital);
  }
  for (const auto& formUtf8 : spelling_->formsOf(word)) {
    auto form = translationFor(formUtf8);
    if (form && isSingleWord(*form) && !contains(out, *form)) out.push_back(std::move(*form));
  }
  return out;
}

bool RussianForms::analyserContradicts(const Analyser& analyser, LemmaId lemma,
                                       const std::string& form) const {
  if (analyser.forms.count(lemma) == 0) return false;  // it does not know the lemma
  const auto found = analyser.lemmasOf.find(withoutYo(form));
  if (found == analyser.lemmasOf.end()) return false;  // nor the form
  return !contains(found->second, lemma);
}

std::vector<std::string> RussianForms::formsOf(const std::string& lemma, std::string_view kind) {
  std::vector<std::string> out;
  std::vector<std::string> left;
  const auto idFound = lemmaIds_.find(withoutYo(lemma));
  const bool analysed = idFound != lemmaIds_.end();
  const LemmaId id = analysed ? idFound->second : 0;
  const auto offer = [&](const std::string& form, std::size_t source) {
    if (contains(out, form) || contains(left, form)) return;
    // Only the spelling dictionary's ties are checked: see the header.
    bool contradicted = false;
    if (source == analysers_.size() && analysed)
      for (const Analyser& analyser : analysers_)
        contradicted = contradicted || analyserContradicts(analyser, id, form);
    if (contradicted) {
      left.push_back(form);
      counted_.insert(withoutYo(lemma) + '|' + form);
      return;
    }
    out.push_back(form);
  };
  if (analysed)
    for (std::size_t source = 0; source < analysers_.size(); ++source)
      for (const auto& form : analysedForms(analysers_[source], id, kind)) offer(form, source);
  const std::size_t before = out.size();
  for (const auto& form : spellingForms(lemma))
    if (form != lemma) offer(form, analysers_.size());
  for (std::size_t i = before; i < out.size(); ++i)
    fromSpelling_.insert(withoutYo(lemma) + '|' + out[i]);
  return out;
}

}  // namespace kardyl::apertium
