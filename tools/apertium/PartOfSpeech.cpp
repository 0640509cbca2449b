#include "tools/apertium/PartOfSpeech.h"

#include <array>
#include <utility>

namespace kardyl::apertium {

namespace {

// "наз." назоўнік
constexpr std::string_view kNoun = "\xED\xE0\xE7.";
// "уласн." уласная назва
constexpr std::string_view kProperNoun = "\xF3\xEB\xE0\xF1\xED.";
// "прым." прыметнік
constexpr std::string_view kAdjective = "\xEF\xF0\xFB\xEC.";
// "дзеясл." дзеяслоў
constexpr std::string_view kVerb = "\xE4\xE7\xE5\xFF\xF1\xEB.";
// "прысл." прыслоўе
constexpr std::string_view kAdverb = "\xEF\xF0\xFB\xF1\xEB.";
// "лічэб." лічэбнік
constexpr std::string_view kNumeral = "\xEB\xB3\xF7\xFD\xE1.";
// "займ." займеннік
constexpr std::string_view kPronoun = "\xE7\xE0\xE9\xEC.";
// "азнач." азначальнік (this, my, first …)
constexpr std::string_view kDeterminer = "\xE0\xE7\xED\xE0\xF7.";
// "прыназ." прыназоўнік
constexpr std::string_view kPreposition = "\xEF\xF0\xFB\xED\xE0\xE7.";
// "злуч." злучнік
constexpr std::string_view kConjunction = "\xE7\xEB\xF3\xF7.";
// "часц." часціца
constexpr std::string_view kParticle = "\xF7\xE0\xF1\xF6.";
// "выкл." выклічнік
constexpr std::string_view kInterjection = "\xE2\xFB\xEA\xEB.";
// "прэдык." прэдыкатыў (трэба, можна …)
constexpr std::string_view kPredicative = "\xEF\xF0\xFD\xE4\xFB\xEA.";
// "скар." скарачэнне
constexpr std::string_view kAbbreviation = "\xF1\xEA\xE0\xF0.";

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTable{{
    {"<n>", kNoun},
    {"<np>", kProperNoun},
    {"<adj>", kAdjective},
    {"<vblex>", kVerb},
    {"<vbmod>", kVerb},
    {"<vbser>", kVerb},
    {"<vbhaver>", kVerb},
    {"<vaux>", kVerb},
    {"<adv>", kAdverb},
    {"<num>", kNumeral},
    {"<prn>", kPronoun},
    {"<det>", kDeterminer},
    {"<pr>", kPreposition},
    {"<cnjcoo>", kConjunction},
    {"<cnjsub>", kConjunction},
    {"<cnjadv>", kConjunction},
    {"<part>", kParticle},
    {"<ij>", kInterjection},
    {"<pred>", kPredicative},
    {"<abbr>", kAbbreviation},
    {"<acr>", kAbbreviation},
    {"<preadv>", kAdverb},
}};

// Genders of nouns: "м." мужчынскі, "ж." жаночы, "н." ніякі род.
constexpr std::string_view kMasculine = "\xEC.";
constexpr std::string_view kFeminine = "\xE6.";
constexpr std::string_view kNeuter = "\xED.";
// Aspects of verbs: "незак." незакончанае, "зак." закончанае трыванне, and verbs of both.
constexpr std::string_view kImperfective = "\xED\xE5\xE7\xE0\xEA.";
constexpr std::string_view kPerfective = "\xE7\xE0\xEA.";
constexpr std::string_view kBothAspects = "\xE7\xE0\xEA. \xB3 \xED\xE5\xE7\xE0\xEA.";

bool has(std::string_view detail, std::string_view tag) {
  return detail.find(tag) != std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> lineLabel(std::string_view tag, std::string_view detail) {
  const auto kind = partOfSpeech(tag);
  if (!kind) return std::nullopt;
  if (kind->abbreviation == kNoun) {
    // "<mfn>" (any gender) and a missing gender keep the part of speech.
    if (has(detail, "<m>")) return kMasculine;
    if (has(detail, "<f>")) return kFeminine;
    if (has(detail, "<nt>")) return kNeuter;
  } else if (kind->abbreviation == kVerb) {
    if (has(detail, "<dual>")) return kBothAspects;
    if (has(detail, "<impf>")) return kImperfective;
    if (has(detail, "<perf>")) return kPerfective;
  }
  return kind->abbreviation;
}

std::optional<PartOfSpeech> partOfSpeech(std::string_view tag) {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].first == tag) return PartOfSpeech{kTable[i].second, static_cast<int>(i)};
  return std::nullopt;
}

}  // namespace kardyl::apertium
