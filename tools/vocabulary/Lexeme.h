#pragma once
// One word of the core vocabulary as its source line gives it: the Belarusian lemma, its part of
// speech and grammar, the Russian translations (main sense first) and any forms spelt out.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kardyl::vocabulary {

// A form with the analyser's tags after the part of speech ("<f><nn><sg><gen>").
struct WordForm {
  std::string text;  // UTF-8
  std::string tags;
};

struct Lexeme {
  std::string lemma;            // UTF-8, as written in the source
  std::string tag;              // the analyser's part-of-speech tag: "<n>", "<vblex>"
  std::string grammar;          // the grammar field as written: "n f gen.pl=тэчак"
  std::set<std::string> flags;  // "m", "an", "end", "perf" …
  std::map<std::string, std::string> parts;  // principal parts and overrides: "gen.sg" -> "стала"
  std::vector<WordForm> forms;               // forms written out with their own tags
  std::vector<std::string> translations;     // Russian, main sense first
  std::size_t line = 0;                      // in the source file
};

// A form that the two-source check of the inflection (hunspell-be and Apertium's analyser) may
// find in neither source, named on a "!" line of the source with the reason: every form of a
// lemma, forms of it ("лемма:форма,форма"), or every form whose tags end in a list ("<pprs><adv>").
struct CheckException {
  std::string lemma;  // empty for a tag list
  std::string form;   // empty for every form of the lemma
  std::string tags;
  std::string reason;
  std::size_t line = 0;
};

}  // namespace kardyl::vocabulary
