#include "tools/apertium/PartOfSpeech.h"

#include <array>
#include <utility>

#include "files/Cp1251Literal.h"

namespace kardyl::apertium {

namespace {

// назоўнік
constexpr std::string_view kNoun = cp1251<u8"наз.">;
// уласная назва
constexpr std::string_view kProperNoun = cp1251<u8"уласн.">;
// прыметнік
constexpr std::string_view kAdjective = cp1251<u8"прым.">;
// дзеяслоў
constexpr std::string_view kVerb = cp1251<u8"дзеясл.">;
// прыслоўе
constexpr std::string_view kAdverb = cp1251<u8"прысл.">;
// лічэбнік
constexpr std::string_view kNumeral = cp1251<u8"лічэб.">;
// займеннік
constexpr std::string_view kPronoun = cp1251<u8"займ.">;
// азначальнік (this, my, first …)
constexpr std::string_view kDeterminer = cp1251<u8"азнач.">;
// прыназоўнік
constexpr std::string_view kPreposition = cp1251<u8"прыназ.">;
// злучнік
constexpr std::string_view kConjunction = cp1251<u8"злуч.">;
// часціца
constexpr std::string_view kParticle = cp1251<u8"часц.">;
// выклічнік
constexpr std::string_view kInterjection = cp1251<u8"выкл.">;
// прэдыкатыў (трэба, можна …)
constexpr std::string_view kPredicative = cp1251<u8"прэдык.">;
// скарачэнне
constexpr std::string_view kAbbreviation = cp1251<u8"скар.">;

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
constexpr std::string_view kMasculine = cp1251<u8"м.">;
constexpr std::string_view kFeminine = cp1251<u8"ж.">;
constexpr std::string_view kNeuter = cp1251<u8"н.">;
// A noun with no singular (дзверы, грошы) has no gender either: dictionaries mark it "мн.".
constexpr std::string_view kPluralOnly = cp1251<u8"мн.">;
// Aspects of verbs: "незак." незакончанае, "зак." закончанае трыванне, and verbs of both.
constexpr std::string_view kImperfective = cp1251<u8"незак.">;
constexpr std::string_view kPerfective = cp1251<u8"зак.">;
constexpr std::string_view kBothAspects = cp1251<u8"зак. і незак.">;

bool has(std::string_view detail, std::string_view tag) {
  return detail.find(tag) != std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> lineLabel(std::string_view tag, std::string_view detail) {
  const auto kind = partOfSpeech(tag);
  if (!kind) return std::nullopt;
  if (kind->abbreviation == kNoun) {
    // "<mfn>" is the analyser's mark of a plural-only noun; a missing gender keeps the part of
    // speech.
    if (has(detail, "<mfn>")) return kPluralOnly;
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
