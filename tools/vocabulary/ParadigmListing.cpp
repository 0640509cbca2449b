/*
 * Writes lexemes out as text blocks; the list overload first calls inflect to drop a lemma without
 * forms, then hands the rest to the single-lexeme overload, which inflects again.
 */
#include "tools/vocabulary/ParadigmListing.h"

#include "tools/vocabulary/Inflection.h"

namespace kardyl::vocabulary {

std::string paradigmListing(const Lexeme& lexeme) {
  std::string out = lexeme.lemma + " | " + lexeme.grammar + "\n";
  for (const auto& form : inflect(lexeme)) out += "    " + form.text + " " + form.tags + "\n";
  return out + "\n";
}

std::string paradigmListing(const std::vector<Lexeme>& lexemes) {
  std::string out;
  for (const auto& lexeme : lexemes)
    if (!inflect(lexeme).empty()) out += paradigmListing(lexeme);
  return out;
}

}  // namespace kardyl::vocabulary
