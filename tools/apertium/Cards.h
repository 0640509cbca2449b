#pragma once
// Dictionary cards made from lexicon word pairs: one card per Belarusian lemma, one translation
// line per distinct Russian lemma and part of speech.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/apertium/LemmaPairs.h"

namespace kardyl::apertium {

// All texts CP1251. `lines` are complete translation lines: "[m1][t]" … "[/t]", then "[m2]…".
struct Card {
  std::string headword;
  std::vector<std::string> lines;
};

struct CardCounts {
  std::size_t pairsUsed = 0;
  std::size_t noPartOfSpeech = 0;  // punctuation and unknown tags
  std::size_t notInCodePage = 0;   // a side with a character CP1251 lacks, or control bytes
};

// The head-word a lemma is filed under, as a user would type it: lower case, without spaces and
// without the lexicon's multi-word mark "#" and sense numbers ("¹", "²" …). None when it cannot
// be written in CP1251 or nothing is left.
std::optional<std::string> headwordFor(std::string_view lemmaUtf8);

// A Russian lemma as shown: "#" removed, spaces collapsed and trimmed, sense numbers dropped,
// lower case (the search from Russian compares bytes with a query typed in lower case, so a
// capital would hide the line). None when it cannot be written in CP1251, is empty, or holds "["
// (which would read as a tag).
std::optional<std::string> translationFor(std::string_view lemmaUtf8);

// "[mN][t]" + body + "[/t]"; numbers past 9 stay "[m9]" so that the framing keeps its 7 characters.
std::string framedLine(std::size_t number, std::string_view body);

class CardCollector {
 public:
  void add(const LemmaPair& pair);
  const CardCounts& counts() const noexcept { return counts_; }
  std::size_t cardCount() const noexcept { return cards_.size(); }
  // The cards sorted by head-word (byte order), lines numbered; the collector is left empty.
  std::vector<Card> takeCards();

 private:
  // per head-word: line body ("[p]наз.[/p] дом") -> rank of its part of speech
  std::map<std::string, std::map<std::string, int>> cards_;
  CardCounts counts_;
};

// The dictionary file's bytes: every line stored shifted and ended by CR LF, an empty line after
// every card.
std::string storedDictionary(const std::vector<Card>& cards);

}  // namespace kardyl::apertium
