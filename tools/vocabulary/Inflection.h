#pragma once
// The inflected forms of a core-vocabulary lemma: the regular Belarusian declensions of nouns and
// adjectives and the two conjugations of verbs, from the lemma and the principal parts its source
// line gives where the stem or the stress shifts. Forms are tagged as Apertium's Belarusian
// analyser tags them, so that they read like its own.
#include <stdexcept>
#include <vector>

#include "tools/vocabulary/Lexeme.h"

namespace kardyl::vocabulary {

// A lemma whose grammar does not fit its spelling ("a feminine noun must end in а, я or ь").
class InflectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every form the lemma's grammar gives, the lemma itself included, in paradigm order; the forms
// written out in the source replace the computed ones of the same tags or are added. Words of
// parts of speech without a paradigm give only their written-out forms.
std::vector<WordForm> inflect(const Lexeme& lexeme);

// The flags and principal-part keys each part of speech takes (for checking the source).
bool isKnownFlag(const std::string& tag, const std::string& flag);
bool isKnownPart(const std::string& tag, const std::string& key);

}  // namespace kardyl::vocabulary
