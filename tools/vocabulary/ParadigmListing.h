#pragma once
// The forms of core-vocabulary lemmas as a text a lexicographer reads and a diff shows: for each
// lemma a heading of the lemma and its grammar as the source writes them, then one form a line
// with the analyser's tags, in paradigm order, and an empty line:
//
//   тэчка | n f gen.pl=тэчак
//       тэчка <f><nn><sg><nom>
//       тэчкі <f><nn><sg><gen>
//       …
//
// Translations stay out, so that only a change of grammar or of a rule changes the listing.
#include <string>
#include <vector>

#include "tools/vocabulary/Lexeme.h"

namespace kardyl::vocabulary {

// One lemma's block, heading and empty line included.
std::string paradigmListing(const Lexeme& lexeme);

// The blocks of every lemma that has forms, in source order.
std::string paradigmListing(const std::vector<Lexeme>& lexemes);

}  // namespace kardyl::vocabulary
