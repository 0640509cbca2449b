#include "tools/apertium/FormGrammar.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include "files/Cp1251Literal.h"
#include "files/Error.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

constexpr std::string_view kCompoundPart = cp1251<u8"першая частка складаных слоў">;

// Where a tag's words stand in a label, in this order.
enum class Slot {
  Participle,  // дзеепрым., дзеепрысл.
  Voice,       // зал., незал.
  VerbForm,    // інф., заг.
  Tense,
  Person,
  Case,
  Number,
  Gender,  // shown for adjectives, participles and pronouns; a noun's is on its lemma card
  Degree,
  AfterPreposition,
  Negation,
  CompoundPart,
  None,  // known, and deliberately not shown
};
constexpr std::size_t kSlots = static_cast<std::size_t>(Slot::None);

struct TagWords {
  std::string_view tag;
  Slot slot;
  std::string_view words;  // CP1251
  int rank = -1;           // its place in grammar order among the words of its slot
};

// Every tag of Apertium's Belarusian analyser after the part of speech, named as a Belarusian
// grammar names it. The analyser's own tags, not the general Apertium ones: its "<cmp>" is the
// stem an adjective takes as the first part of a compound word (руска in руска-беларускі), not
// the comparative, which it does not tag at all ("<comp>" and "<sup>" are there for the day it
// does).
constexpr std::array kTags{
    // A participle's tense goes after its voice: "дзеепрым. зал. прош.".
    TagWords{"<pp>", Slot::Tense, cp1251<u8"прош.">},
    TagWords{"<pprs>", Slot::Tense, cp1251<u8"цяп.">},
    TagWords{"<pasv>", Slot::Voice, cp1251<u8"зал.">},
    TagWords{"<actv>", Slot::Voice, cp1251<u8"незал.">},
    TagWords{"<inf>", Slot::VerbForm, cp1251<u8"інф.">, 0},
    TagWords{"<imp>", Slot::VerbForm, cp1251<u8"заг.">, 4},
    TagWords{"<pres>", Slot::Tense, cp1251<u8"цяп.">, 1},
    TagWords{"<past>", Slot::Tense, cp1251<u8"прош.">, 2},
    TagWords{"<fut>", Slot::Tense, cp1251<u8"буд.">, 3},
    TagWords{"<p1>", Slot::Person, cp1251<u8"1 ас.">, 0},
    TagWords{"<p2>", Slot::Person, cp1251<u8"2 ас.">, 1},
    TagWords{"<p3>", Slot::Person, cp1251<u8"3 ас.">, 2},
    TagWords{"<nom>", Slot::Case, cp1251<u8"Н.">, 0},
    TagWords{"<gen>", Slot::Case, cp1251<u8"Р.">, 1},
    TagWords{"<dat>", Slot::Case, cp1251<u8"Д.">, 2},
    TagWords{"<acc>", Slot::Case, cp1251<u8"В.">, 3},
    TagWords{"<ins>", Slot::Case, cp1251<u8"Т.">, 4},
    TagWords{"<loc>", Slot::Case, cp1251<u8"М.">, 5},
    TagWords{"<sg>", Slot::Number, cp1251<u8"адз.">, 0},
    TagWords{"<pl>", Slot::Number, cp1251<u8"мн.">, 1},
    TagWords{"<m>", Slot::Gender, cp1251<u8"м. р.">, 0},
    TagWords{"<f>", Slot::Gender, cp1251<u8"ж. р.">, 1},
    TagWords{"<nt>", Slot::Gender, cp1251<u8"н. р.">, 2},
    TagWords{"<comp>", Slot::Degree, cp1251<u8"выш. ст.">},
    TagWords{"<sup>", Slot::Degree, cp1251<u8"найвыш. ст.">},
    TagWords{"<cmp>", Slot::CompoundPart, kCompoundPart},
    // яго, яму, яе, іх, ёй: the forms a personal pronoun takes after a preposition (у яго)
    TagWords{"<pprep>", Slot::AfterPreposition, cp1251<u8"пасля прыназ.">},
    // няма, the negative present of быць; on pronouns (ніхто) a kind, not shown
    TagWords{"<neg>", Slot::Negation, cp1251<u8"з адмоўем">},
    // Known and not shown: common and unmarked genders, animacy, aspect and transitivity (the
    // lemma's card says them), kinds of pronouns, numerals and proper names, the positive degree
    // and nouns of one form for both numbers.
    TagWords{"<mf>", Slot::None, ""}, TagWords{"<mfn>", Slot::None, ""},
    TagWords{"<an>", Slot::None, ""}, TagWords{"<aa>", Slot::None, ""},
    TagWords{"<nn>", Slot::None, ""}, TagWords{"<impf>", Slot::None, ""},
    TagWords{"<perf>", Slot::None, ""}, TagWords{"<dual>", Slot::None, ""},
    TagWords{"<tv>", Slot::None, ""}, TagWords{"<iv>", Slot::None, ""},
    TagWords{"<pers>", Slot::None, ""}, TagWords{"<dem>", Slot::None, ""},
    TagWords{"<def>", Slot::None, ""}, TagWords{"<ind>", Slot::None, ""},
    TagWords{"<itg>", Slot::None, ""}, TagWords{"<ref>", Slot::None, ""},
    TagWords{"<rel>", Slot::None, ""}, TagWords{"<pos>", Slot::None, ""},
    TagWords{"<ord>", Slot::None, ""}, TagWords{"<coll>", Slot::None, ""},
    TagWords{"<sp>", Slot::None, ""}, TagWords{"<ant>", Slot::None, ""},
    TagWords{"<cog>", Slot::None, ""}, TagWords{"<top>", Slot::None, ""},
    TagWords{"<hyd>", Slot::None, ""}, TagWords{"<org>", Slot::None, ""},
    TagWords{"<al>", Slot::None, ""},
    TagWords{"<adv>", Slot::None, ""},  // after a participle tag: an adverbial participle
};

constexpr std::string_view kParticiple = cp1251<u8"дзеепрым.">;
// An adverbial participle (дзеепрыслоўе) is named by its aspect, as Belarusian grammars name it:
// чытаючы (-учы, -ючы, -ачы, -ячы) of the imperfective, прачытаўшы (-ўшы, -шы) of the perfective.
constexpr std::string_view kGerundImperfective = cp1251<u8"дзеепрысл. незак.">;
constexpr std::string_view kGerundPerfective = cp1251<u8"дзеепрысл. зак.">;

const TagWords& wordsOf(std::string_view tag) {
  for (const TagWords& known : kTags)
    if (known.tag == tag) return known;
  throw Error(std::string(texts::kUnknownTag) + std::string(tag));
}

void append(std::string& out, std::string_view words) {
  if (words.empty()) return;
  if (!out.empty()) out += ' ';
  out += words;
}

}  // namespace

FormGrammar formGrammar(std::string_view tag, std::string_view detail) {
  std::array<std::string_view, kSlots> said{};
  std::array<int, kSlots> ranks;
  ranks.fill(-1);
  bool adverb = false;
  std::string_view participle;  // "<pp>" or "<pprs>"
  bool personal = false;        // a personal pronoun: its person, gender and number are its own
  for (std::size_t at = detail.find('<'); at != std::string_view::npos;
       at = detail.find('<', at + 1)) {
    const std::size_t end = detail.find('>', at);
    if (end == std::string_view::npos)
      throw Error(std::string(texts::kUnknownTag) + std::string(detail.substr(at)));
    const TagWords& words = wordsOf(detail.substr(at, end - at + 1));
    if (words.tag == "<adv>") adverb = true;
    if (words.tag == "<pers>") personal = true;
    if (words.tag == "<pp>" || words.tag == "<pprs>") participle = words.tag;
    if (words.slot == Slot::None) continue;
    if (words.slot == Slot::Gender && (tag == "<n>" || tag == "<np>")) continue;
    if (words.slot == Slot::Negation && tag != "<vblex>") continue;
    auto& slot = said[static_cast<std::size_t>(words.slot)];
    if (!slot.empty()) continue;  // the first of a kind speaks for the form
    slot = words.words;
    ranks[static_cast<std::size_t>(words.slot)] = words.rank;
  }
  const auto at = [&](Slot slot) -> std::string_view& {
    return said[static_cast<std::size_t>(slot)];
  };
  const auto rankAt = [&](Slot slot) -> int& { return ranks[static_cast<std::size_t>(slot)]; };
  if (personal) {
    at(Slot::Person) = at(Slot::Gender) = at(Slot::Number) = {};
    rankAt(Slot::Person) = rankAt(Slot::Gender) = rankAt(Slot::Number) = -1;
  }
  // інф. and заг. say the verb form; otherwise the tense does.
  int verbFormRank = rankAt(Slot::VerbForm) >= 0 ? rankAt(Slot::VerbForm) : rankAt(Slot::Tense);
  if (!participle.empty()) {
    // The analyser's participles decline; a form of one without a case (данёсшы, "<pp><actv>")
    // is an adverbial participle like those it tags "<adv>", which have no voice.
    if (adverb || rankAt(Slot::Case) < 0) {
      at(Slot::Participle) = participle == "<pp>" ? kGerundPerfective : kGerundImperfective;
      at(Slot::Voice) = at(Slot::Tense) = {};
      verbFormRank = 6;
    } else {
      at(Slot::Participle) = kParticiple;
      verbFormRank = 5;
    }
  }

  FormGrammar out;
  out.caseRank = rankAt(Slot::Case);
  out.numberRank = rankAt(Slot::Number);
  out.personRank = rankAt(Slot::Person);
  out.genderRank = rankAt(Slot::Gender);
  out.verbFormRank = verbFormRank;
  out.compoundPart = !at(Slot::CompoundPart).empty();
  std::size_t slot = 0;
  for (; slot < static_cast<std::size_t>(Slot::Case); ++slot) append(out.lead, said[slot]);
  for (++slot; slot < kSlots; ++slot) append(out.rest, said[slot]);
  return out;
}

std::string mergedGrammar(const std::vector<FormGrammar>& grammars) {
  struct Group {
    const FormGrammar* first;
    std::array<bool, 6> cases{};
  };
  std::vector<Group> groups;
  for (const FormGrammar& grammar : grammars) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.first->lead == grammar.lead && g.first->rest == grammar.rest &&
             (g.first->caseRank < 0) == (grammar.caseRank < 0);
    });
    if (group == groups.end()) group = groups.insert(groups.end(), Group{&grammar, {}});
    if (grammar.caseRank >= 0) group->cases[static_cast<std::size_t>(grammar.caseRank)] = true;
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    const FormGrammar& x = *a.first;
    const FormGrammar& y = *b.first;
    return std::tie(x.verbFormRank, x.numberRank, x.personRank, x.genderRank) <
           std::tie(y.verbFormRank, y.numberRank, y.personRank, y.genderRank);
  });
  static constexpr std::array<std::string_view, 6> kCaseWords{cp1251<u8"Н.">, cp1251<u8"Р.">,
                                                              cp1251<u8"Д.">, cp1251<u8"В.">,
                                                              cp1251<u8"Т.">, cp1251<u8"М.">};
  std::string out;
  for (const Group& group : groups) {
    std::string label = group.first->lead;
    std::string cases;
    for (std::size_t c = 0; c < kCaseWords.size(); ++c) {
      if (!group.cases[c]) continue;
      if (!cases.empty()) cases += ", ";
      cases += kCaseWords[c];
    }
    append(label, cases);
    append(label, group.first->rest);
    if (label.empty()) continue;
    if (!out.empty()) out += "; ";
    out += label;
  }
  return out;
}

}  // namespace kardyl::apertium
