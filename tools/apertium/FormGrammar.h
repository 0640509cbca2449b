#pragma once
// The grammatical form of an inflected word in short Belarusian words, from the tags of a
// morphological analysis, written as Belarusian grammars write it: "Р. адз." for a genitive
// singular, "прош. адз. м. р." for ішоў. Analyses that differ only in their case merge:
// "Р. адз.; Н., В. мн.".
#include <string>
#include <string_view>
#include <vector>

namespace kardyl::apertium {

// One analysis's grammar, split around its case so that analyses of one form can share a label.
// All texts CP1251.
struct FormGrammar {
  std::string lead;   // what comes before the case: "дзеепрым. зал. прош."
  int caseRank = -1;  // Н., Р., Д., В., Т., М. as 0 … 5; -1 without a case
  std::string rest;   // what comes after it: "адз. ж. р."
  // Where the label stands among those of the same form: singular before plural, then
  // masculine, feminine, neuter, as grammars list them; -1 where the label has none.
  int numberRank = -1;
  int personRank = -1;
  int genderRank = -1;
  // інф., цяп., прош., буд., заг., дзеепрым., дзеепрысл. as 0 … 6; -1 for a word that is no verb
  int verbFormRank = -1;
  // The stem an adjective takes as the first part of a compound word: руска of руска-беларускі.
  bool compoundPart = false;
  bool operator==(const FormGrammar&) const = default;
};

// `tag` is the part of speech ("<n>"), `detail` the tags after it ("<f><nn><sg><gen>"). A noun's
// gender, a verb's aspect and a personal pronoun's person, gender and number are left out: they
// belong to the lemma, whose card shows them. Every
// tag the analyser writes has its place here, shown or deliberately not; any other tag throws
// Error naming it, so that a new kind of form never loses its label unnoticed.
FormGrammar formGrammar(std::string_view tag, std::string_view detail);

// The grammars of the analyses of one form as one label, cases merged where the rest agrees:
// "Р. адз.; Н., В. мн.". The labels go in grammar order, whatever order the analyser gave: by the
// verb form (інф. before цяп.), then singular before plural, then person, then gender. Empty when
// no grammar says anything.
std::string mergedGrammar(const std::vector<FormGrammar>& grammars);

}  // namespace kardyl::apertium
