#pragma once
// What a lexicon's part-of-speech tag is called on a card: a short Belarusian abbreviation, and
// the grammar a printed dictionary shows after a word.
#include <optional>
#include <string_view>

namespace kardyl::apertium {

struct PartOfSpeech {
  std::string_view abbreviation;  // CP1251
  int rank;                       // translation lines of a card come in this order
};

// The part of speech for a tag such as "<n>"; none for punctuation and unknown tags, whose
// entries are left out of the dictionary.
std::optional<PartOfSpeech> partOfSpeech(std::string_view tag);

// The label of a translation line for a Belarusian lemma with the part-of-speech tag `tag` and
// the tags after it, `detail` ("<f><nn>"): a noun's gender ("ж."), a verb's aspect ("незак."),
// otherwise the part of speech's abbreviation. CP1251; none for tags partOfSpeech refuses.
std::optional<std::string_view> lineLabel(std::string_view tag, std::string_view detail);

}  // namespace kardyl::apertium
