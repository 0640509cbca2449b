#pragma once
// What a lexicon's part-of-speech tag is called on a card: a short Belarusian abbreviation.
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

}  // namespace kardyl::apertium
