#pragma once
// The grammatical form of an inflected word in short Belarusian words, from the tags of a
// morphological analysis: "р. адз." for a genitive singular, "прош. адз. муж." for ішоў.
#include <string>
#include <string_view>

namespace kardyl::apertium {

// `tag` is the part of speech ("<n>"), `detail` the tags after it ("<f><nn><sg><gen>"). The
// result is CP1251 and may be empty (an adverb, a preposition). A noun's gender is left out: it
// belongs to the lemma, whose card shows it.
std::string formGrammar(std::string_view tag, std::string_view detail);

}  // namespace kardyl::apertium
