#include "tools/apertium/Supplement.h"

#include <cerrno>
#include <fstream>

#include "files/Error.h"
#include "tools/apertium/Spelling.h"
#include "tools/vocabulary/Inflection.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::apertium {

std::vector<vocabulary::Lexeme> readSupplement(const std::string& path) {
  std::ifstream in(path);
  if (!in) throwErrno(errno == 0 ? ENOENT : errno, path);
  return vocabulary::readVocabulary(in);
}

LemmaPair supplementPair(const vocabulary::Lexeme& lexeme, const std::string& translation) {
  LemmaPair pair;
  pair.source = lexeme.lemma;
  pair.target = translation;
  pair.sourceTag = pair.targetTag = lexeme.tag;
  if (lexeme.tag == "<n>") {
    pair.sourceDetail = "<mfn>";  // a plural-only noun has no gender
    for (const char* gender : {"m", "f", "nt"})
      if (lexeme.flags.count(gender)) pair.sourceDetail = std::string("<") + gender + ">";
    pair.sourceDetail += lexeme.flags.count("an") ? "<aa>" : "<nn>";
  } else if (lexeme.tag == "<vblex>") {
    pair.sourceDetail = lexeme.flags.count("perf") ? "<perf>" : "<impf>";
  }
  pair.fromSupplement = true;
  return pair;
}

std::size_t addSupplementPairs(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector) {
  std::size_t count = 0;
  for (const auto& lexeme : lexemes) {
    for (const auto& translation : lexeme.translations) {
      collector.add(supplementPair(lexeme, translation));
      ++count;
    }
  }
  return count;
}

CoreParadigms::CoreParadigms(const std::vector<vocabulary::Lexeme>& lexemes) {
  for (const auto& lexeme : lexemes) {
    const auto lemma = headwordFor(lexeme.lemma);
    if (!lemma) continue;
    for (const auto& form : vocabulary::inflect(lexeme))
      if (auto spelt = headwordFor(form.text))
        forms_[*lemma + lexeme.tag][form.tags].insert(std::move(*spelt));
  }
}

bool CoreParadigms::contradicts(const LemmaPair& analysis) const {
  if (forms_.empty()) return false;
  const auto lemma = headwordFor(analysis.target);
  if (!lemma) return false;
  const auto paradigm = forms_.find(*lemma + analysis.targetTag);
  if (paradigm == forms_.end()) return false;
  const auto ours = paradigm->second.find(analysis.targetDetail);
  if (ours == paradigm->second.end()) return false;
  const auto spelt = headwordFor(analysis.source);
  return spelt && ours->second.count(*spelt) == 0;
}

std::size_t addSupplementForms(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector) {
  std::size_t count = 0;
  for (const auto& lexeme : lexemes) {
    for (const auto& form : vocabulary::inflect(lexeme)) {
      LemmaPair analysis;
      analysis.source = form.text;
      analysis.target = lexeme.lemma;
      analysis.targetTag = lexeme.tag;
      analysis.targetDetail = form.tags;
      analysis.fromSupplement = true;
      collector.addForm(analysis);
      ++count;
    }
  }
  return count;
}

}  // namespace kardyl::apertium
