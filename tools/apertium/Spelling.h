#pragma once
// How the lexicons' lemmas are written on cards: head-words as a user types them, Russian words
// as the search from Russian meets them.
#include <optional>
#include <string>
#include <string_view>

namespace kardyl::apertium {

// What cleaning did to one spelling.
struct Cleaning {
  bool folded = false;   // Latin look-alikes written as the Cyrillic letters they mimic
  bool dropped = false;  // the source's markup left out
};

// The head-word a lemma is filed under, as a user would type it: lower case, without spaces and
// without the lexicon's multi-word mark "#", sense numbers ("¹", "²" …) and markup ("=", ",",
// "(-аю)"); Latin letters that mimic Cyrillic ones in a Cyrillic word become those letters and
// "’" the apostrophe. None when it cannot be written in CP1251 or nothing is left.
std::optional<std::string> headwordFor(std::string_view lemmaUtf8, Cleaning* cleaning = nullptr);

// A Russian lemma as shown: "#" removed, spaces collapsed and trimmed, sense numbers dropped,
// look-alikes folded, lower case (the search from Russian compares bytes with a query typed in
// lower case, so a capital would hide the line). None when it cannot be written in CP1251, is
// empty, or holds "[" (which would read as a tag).
std::optional<std::string> translationFor(std::string_view lemmaUtf8);

// A CP1251 text with every ё written е, as Russian readers usually type it.
std::string withoutYo(std::string_view cp1251);

// A lemma as written on a form line: "#" removed, spaces collapsed and trimmed, sense numbers
// dropped, look-alikes folded, case kept. None as for translationFor.
std::optional<std::string> shownLemma(std::string_view lemmaUtf8);

}  // namespace kardyl::apertium
