#pragma once
// Our own core vocabulary beside Apertium's lexicon: its lemmas become word pairs and its
// inflected forms analyses, fed to the same collector as Apertium's, so both read alike.
//
// Its pairs go in before any of Apertium's and in the source's order, each flagged
// `fromSupplement`, so that a lemma's first translation in the source is its main sense.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/apertium/Cards.h"
#include "tools/vocabulary/Lexeme.h"

namespace kardyl::apertium {

// A source line is short; a longer one is refused before it is held whole.
inline constexpr std::size_t kLongestSupplementLine = std::size_t{16} << 10;

// The vocabulary source at `path`, a regular file read as it comes. A file that cannot be read
// (a folder, a FIFO, a device included) throws InOutError; a bad line throws
// vocabulary::SourceError with its line number: a line longer than kLongestSupplementLine, a NUL,
// broken UTF-8 (its bytes shown as \xHH), a character CP1251 lacks, or what the source's grammar
// refuses.
std::vector<vocabulary::Lexeme> readSupplement(const std::string& path);

// The word pair of a lemma and one translation, tagged as Apertium's bilingual lexicon tags its
// Belarusian side ("<n>", "<f><nn>"; "<vblex>", "<impf>").
LemmaPair supplementPair(const vocabulary::Lexeme& lexeme, const std::string& translation);

// collector.add for every lemma and translation, in source order; returns the number of pairs.
std::size_t addSupplementPairs(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector);

// The paradigms our vocabulary spells out, which win over Apertium's analyses of the same lemma:
// where we inflect a lemma and part of speech, an analysis of it whose tags we give but spelt
// otherwise (галавы as the nominative plural of галава, where ours is галовы) is wrong. Analyses
// we spell alike, and tags we do not give, stay.
class CoreParadigms {
 public:
  explicit CoreParadigms(const std::vector<vocabulary::Lexeme>& lexemes);
  // Whether `analysis` (source the form, target the lemma and its tags) contradicts ours.
  bool contradicts(const LemmaPair& analysis) const;

 private:
  // by head-word of the lemma and part of speech, then by tags: the head-words of our forms
  std::unordered_map<std::string, std::map<std::string, std::set<std::string>>> forms_;
};

// collector.addForm for every inflected form; returns the number of analyses.
std::size_t addSupplementForms(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector);

}  // namespace kardyl::apertium
