#include "tools/apertium/FormGrammar.h"

#include <array>
#include <utility>

namespace kardyl::apertium {

namespace {

using Words = std::pair<std::string_view, std::string_view>;  // tag, CP1251 words

// Verb forms: "інф." інфінітыў, "заг." загадны лад.
constexpr std::array<Words, 2> kVerbForms{{{"<inf>", "\xB3\xED\xF4."}, {"<imp>", "\xE7\xE0\xE3."}}};
// "цяп." цяперашні, "прош." прошлы, "буд." будучы час.
constexpr std::array<Words, 3> kTenses{
    {{"<pres>", "\xF6\xFF\xEF."}, {"<past>", "\xEF\xF0\xEE\xF8."}, {"<fut>", "\xE1\xF3\xE4."}}};
// "1 ас." першая асоба …
constexpr std::array<Words, 3> kPersons{
    {{"<p1>", "1 \xE0\xF1."}, {"<p2>", "2 \xE0\xF1."}, {"<p3>", "3 \xE0\xF1."}}};
// Cases: назоўны, родны, давальны, вінавальны, творны, месны.
constexpr std::array<Words, 6> kCases{{{"<nom>", "\xED."},
                                       {"<gen>", "\xF0."},
                                       {"<dat>", "\xE4."},
                                       {"<acc>", "\xE2."},
                                       {"<ins>", "\xF2."},
                                       {"<loc>", "\xEC."}}};
// "адз." адзіночны, "мн." множны лік.
constexpr std::array<Words, 2> kNumbers{{{"<sg>", "\xE0\xE4\xE7."}, {"<pl>", "\xEC\xED."}}};
// Genders spelt out further than on the lemma's line, so that "м." stays the locative:
// "муж." мужчынскі, "жан." жаночы, "ніяк." ніякі род.
constexpr std::array<Words, 3> kGenders{
    {{"<m>", "\xEC\xF3\xE6."}, {"<f>", "\xE6\xE0\xED."}, {"<nt>", "\xED\xB3\xFF\xEA."}}};
// "выш. ст." вышэйшая, "найвыш. ст." найвышэйшая ступень.
constexpr std::array<Words, 2> kDegrees{
    {{"<comp>", "\xE2\xFB\xF8. \xF1\xF2."}, {"<sup>", "\xED\xE0\xE9\xE2\xFB\xF8. \xF1\xF2."}}};
// "дзеепрым." дзеепрыметнік, "дзеепрысл." дзеепрыслоўе.
constexpr std::string_view kParticiple = "\xE4\xE7\xE5\xE5\xEF\xF0\xFB\xEC.";
constexpr std::string_view kGerund = "\xE4\xE7\xE5\xE5\xEF\xF0\xFB\xF1\xEB.";

bool has(std::string_view detail, std::string_view tag) {
  return detail.find(tag) != std::string_view::npos;
}

void append(std::string& out, std::string_view words) {
  if (!out.empty()) out += ' ';
  out += words;
}

template <std::size_t N>
void appendFirst(std::string& out, std::string_view detail, const std::array<Words, N>& table) {
  for (const auto& [tag, words] : table) {
    if (has(detail, tag)) {
      append(out, words);
      return;
    }
  }
}

}  // namespace

std::string formGrammar(std::string_view tag, std::string_view detail) {
  std::string out;
  if (has(detail, "<pp>") || has(detail, "<pprs>") || has(detail, "<pprep>"))
    append(out, has(detail, "<adv>") ? kGerund : kParticiple);
  appendFirst(out, detail, kVerbForms);
  appendFirst(out, detail, kTenses);
  appendFirst(out, detail, kPersons);
  appendFirst(out, detail, kCases);
  appendFirst(out, detail, kNumbers);
  if (tag != "<n>" && tag != "<np>") appendFirst(out, detail, kGenders);
  appendFirst(out, detail, kDegrees);
  return out;
}

}  // namespace kardyl::apertium
