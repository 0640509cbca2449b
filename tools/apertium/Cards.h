#pragma once
// Dictionary cards made from lexicon word pairs: one card per Belarusian lemma, one translation
// line per distinct Russian lemma and label ("дом [p](м.)[/p]"); then, from a morphological
// analyser, one form card per inflected form of those lemmas ("(хата, р. адз.) дом, изба").
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  std::size_t noPartOfSpeech = 0;    // punctuation and unknown tags
  std::size_t notInCodePage = 0;     // a side with a character CP1251 lacks, or control bytes
  std::size_t formsUsed = 0;         // analyses that gave a form card line
  std::size_t formsWithoutCard = 0;  // analyses of a lemma without a card of that part of speech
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

// The body of a lemma's translation line: the Russian text first, so that the search from Russian
// meets every word of it before anything else, then the label in parentheses, which that search
// never reads: "на [p](прыназ.)[/p]". A one-letter word whose first occurrence lies inside a longer
// word ("с" in "сойти с ума") is also written as a tag in front, "[с][/с]", which the search finds
// as a whole word and the display drops with the other tags.
std::string lemmaLineBody(std::string_view russian, std::string_view label);

// Whether the search from Russian takes `query` as found in `line`: its first occurrence stands
// between boundary bytes (0xA0 or below, or the line's ends) and before the first "(".
bool foundFromRussian(std::string_view line, std::string_view query);

class CardCollector {
 public:
  // A Belarusian–Russian word pair (source Belarusian).
  void add(const LemmaPair& pair);
  // An analysis of an inflected form: source the form, target the lemma and its tags. Only
  // lemmas that already have a card of that part of speech take forms, so add every pair first.
  void addForm(const LemmaPair& analysis);
  const CardCounts& counts() const noexcept { return counts_; }
  std::size_t cardCount() const noexcept { return cards_.size(); }
  std::size_t formCardCount() const noexcept { return forms_.size(); }
  // The cards sorted by head-word (byte order), lines numbered; the collector is left empty.
  // Where a form is also a lemma's head-word, the one card holds the lemma's lines first.
  std::vector<Card> takeCards();

 private:
  struct Line {
    int rank;               // of the part of speech: lines come in this order
    std::string_view kind;  // the part of speech's abbreviation, whatever the label
    std::string russian;
  };
  struct FormGroup {  // the analyses of one form that lead to one lemma
    std::string lemmaHeadword;
    std::string lemmaShown;
    std::string_view kind;
    int rank;
    std::vector<std::string> grammar;
  };
  struct FormLemma {      // what the analyses of one lemma and part of speech lead to
    bool usable = false;  // spelt in CP1251, with a card of that part of speech
    std::string headword;
    std::string shown;
  };
  const FormLemma& formLemma(const LemmaPair& analysis, std::string_view kind);

  // per head-word: line body -> what it says
  std::map<std::string, std::map<std::string, Line>> cards_;
  // per form head-word, sorted only at the end: there are ten times more forms than lemmas
  std::unordered_map<std::string, std::vector<FormGroup>> forms_;
  std::unordered_map<std::string, FormLemma> formLemmas_;  // by lemma, tag and part of speech
  CardCounts counts_;
};

// The dictionary file's bytes: every line stored shifted and ended by CR LF, an empty line after
// every card.
std::string storedDictionary(const std::vector<Card>& cards);

}  // namespace kardyl::apertium
