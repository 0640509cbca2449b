#pragma once
// Dictionary cards made from lexicon word pairs, laid out as a printed dictionary lays them out:
// one card per Belarusian lemma, the head-word's grammar on a line of its own in parentheses,
// then one line per distinct Russian lemma:
//   хата
//   (ж.)
//   дом
//   изба
// A morphological analyser adds one form card per inflected form of those lemmas
// ("хаты: (хата: Р. адз.; Н., В. мн.) дом, изба"). A Russian analyser adds, right after a lemma's
// card, a second card under the same head-word with one line per inflected form of its Russian
// words ("домов (дом)"): the search from Belarusian shows only the first card of a head-word, the
// search from Russian reads every card, so "домов" finds хата while хата's card stays as it was.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/apertium/Corrections.h"
#include "tools/apertium/FormGrammar.h"
#include "tools/apertium/Frequencies.h"
#include "tools/apertium/LemmaPairs.h"
#include "tools/apertium/RussianForms.h"
#include "tools/apertium/Spelling.h"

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
  std::size_t russianFormsRead = 0;  // analyses read from the Russian analyser
  std::size_t russianFormCards = 0;  // second cards of a head-word, for Russian forms
  std::size_t russianFormLines = 0;
  std::size_t lookAlikesFolded = 0;   // spellings with Latin letters among Cyrillic ones
  std::size_t markupDropped = 0;      // spellings with "=", ",", "(…)" in a head-word
  std::size_t shortUCards = 0;        // cards added for the ў spelling of a у-initial head-word
  std::size_t pairsCorrected = 0;     // pairs left out as false (Corrections)
  std::size_t compoundPartsLeft = 0;  // compound stems left to an adverb's card of that spelling

  // Russian forms (each lemma and form once):
  std::size_t russianFormsContradicted = 0;  // left out: the sources disagree on the lemma
  std::size_t russianFormsFromSpelling = 0;  // given by the spelling dictionary alone
};

// The body of a lemma's translation line: the Russian text, which the search from Russian meets
// word by word. A one-letter word whose first occurrence lies inside a longer word ("с" in
// "сойти с ума") is also written as a tag in front, "[с][/с]", which the search finds as a whole
// word and the display drops with the other tags.
std::string lemmaLineBody(std::string_view russian);

class CardCollector {
 public:
  // How common each Russian word is, and the pairs to leave out; set both before any add.
  void useFrequencies(Frequencies frequencies) { frequencies_ = std::move(frequencies); }
  void useCorrections(Corrections corrections) { corrections_ = std::move(corrections); }
  // A Belarusian–Russian word pair (source Belarusian), from the Belarusian–Russian lexicon or,
  // `fromReverse`, the Russian–Belarusian one read the other way round. A card shows first the
  // words of our own vocabulary (`pair.fromSupplement`), in the order they came; then the words
  // both lexicons give, then those only the Belarusian–Russian one gives (its own translation of
  // the head-word), then those only the reverse one gives (a Russian word it renders by the
  // head-word: often a rarer synonym); within each, the commoner word in real text first
  // (useFrequencies), then byte order. A part of speech with words of our own comes before the
  // others. A pair the corrections name is left out.
  void add(const LemmaPair& pair, bool fromReverse = false);
  // An analysis of an inflected form: source the form, target the lemma and its tags. Only
  // lemmas that already have a card of that part of speech take forms, so add every pair first.
  // A tag the grammar does not know throws Error.
  void addForm(const LemmaPair& analysis);
  // An analysis of a Russian form by Russian analyser number `analyser`, for the second cards.
  void addRussianForm(const LemmaPair& analysis, std::size_t analyser = 0);
  // A Russian spelling dictionary whose stems' forms join the analysers' (kept by reference).
  void setRussianSpelling(const hunspell::SpellingDictionary* spelling) {
    russianForms_.setSpelling(spelling);
  }
  const CardCounts& counts() const noexcept { return counts_; }
  std::size_t cardCount() const noexcept { return cards_.size(); }
  std::size_t formCardCount() const noexcept { return forms_.size(); }
  // The cards sorted by head-word (byte order), lines numbered; the collector is left empty.
  // Where a form is also a lemma's head-word, the one card holds the lemma's lines first.
  std::vector<Card> takeCards();

 private:
  struct Translation {
    std::string russian;
    std::string russianKind;  // the part of speech of the Russian word, for its forms
    std::set<std::pair<int, std::string_view>> labels;  // rank of the part of speech, label
    std::set<std::string_view> kinds;                   // Belarusian parts of speech
    bool forward = false;  // given by the Belarusian–Russian lexicon (or our own vocabulary)
    bool reverse = false;  // given by the Russian–Belarusian lexicon
    unsigned frequency = 0;
    std::size_t supplementOrder = kNotFromSupplement;  // place among our own vocabulary's pairs
  };
  static constexpr std::size_t kNotFromSupplement = static_cast<std::size_t>(-1);
  struct FormGroup {  // the analyses of one form that lead to one lemma
    std::string lemmaHeadword;
    std::string lemmaShown;
    std::string_view kind;
    int rank;
    std::vector<FormGrammar> grammar;
  };
  struct FormLemma {      // what the analyses of one lemma and part of speech lead to
    bool usable = false;  // spelt in CP1251, with a card of that part of speech
    std::string headword;
    std::string shown;
  };
  const FormLemma& formLemma(const LemmaPair& analysis, std::string_view kind);
  bool isAdverbHeadword(const std::string& headword) const;
  // The lemmas a form card lists, likeliest first.
  void sortByUse(std::vector<FormGroup>& groups) const;
  // The second card of a lemma: the forms of its Russian words that its own lines do not
  // answer, "домов (дом)"; none when there are none.
  std::optional<Card> russianFormsCard(const std::string& headword,
                                       const std::vector<Translation>& translations,
                                       const std::vector<std::string>& lines);
  void noteCleaning(std::string_view spelling, const Cleaning& cleaning);

  std::map<std::string, std::vector<Translation>> cards_;  // per head-word
  // per form head-word, sorted only at the end: there are ten times more forms than lemmas
  std::unordered_map<std::string, std::vector<FormGroup>> forms_;
  std::unordered_map<std::string, FormLemma> formLemmas_;  // by lemma, tag and part of speech
  RussianForms russianForms_;
  Frequencies frequencies_;
  Corrections corrections_;
  std::size_t supplementPairs_ = 0;
  std::set<std::string, std::less<>> folded_;
  std::set<std::string, std::less<>> dropped_;
  CardCounts counts_;
};

// The dictionary file's bytes: every line stored shifted and ended by CR LF, an empty line after
// every card.
std::string storedDictionary(const std::vector<Card>& cards);

}  // namespace kardyl::apertium
