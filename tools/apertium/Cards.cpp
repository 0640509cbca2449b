/*
 * Builds the dictionary's cards from lemma pairs and analysed word forms. add files each pair
 * under its Belarusian head-word, addForm files a form under the lemma it belongs to, and
 * takeCards merges both in head-word order, frames and numbers the lines and adds cards for
 * Russian forms and ў spellings. All lemma pairs must come before the forms, because a form is
 * used only if its lemma already has a card with that part of speech. storedDictionary then writes
 * the finished cards as one text.
 */
#include "tools/apertium/Cards.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "lookup/WholeWord.h"
#include "tools/apertium/PartOfSpeech.h"
#include "tools/apertium/Texts.h"
#include "tools/cards/CardFormat.h"

namespace kardyl::apertium {

using cards::framedLine;
using cards::unframedLine;

namespace {

constexpr char kSmallU = '\xF3';       // у
constexpr char kSmallShortU = '\xA2';  // ў, written for у after a vowel
constexpr char kSmallYo = '\xB8';      // ё

bool isBoundary(char c) {
  // char may be signed, and a Cyrillic byte such as 0xF3 would then be negative and pass for a
  // boundary.
  return static_cast<unsigned char>(c) <= kLastBoundaryByte;
}

// The words of a Russian text as a user would type them: runs between spaces, without the
// punctuation around them ("того," gives "того"); "кто-то" stays one word.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  // The loop relies on the space being a boundary byte: the first skip then passes the one that
  // ended the last word, and i moves on.
  while (i < text.size()) {
    while (i < text.size() && isBoundary(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    std::size_t last = end;
    while (last > i && isBoundary(text[last - 1])) --last;
    if (last > i) out.push_back(text.substr(i, last - i));
    i = end;
  }
  return out;
}

template <typename Texts>
std::string joined(const Texts& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// Punctuation and symbols the analyser tags; they are not words and take no card.
bool isPunctuationTag(std::string_view tag) {
  for (const std::string_view known : {"<sent>", "<cm>", "<lpar>", "<rpar>", "<lquot>", "<rquot>",
                                       "<guio>", "<apos>", "<percent>", "<quot>"})
    if (tag == known) return true;
  return false;
}

// How sure the lexicons are that a word renders the head-word's main sense: both give it (0),
// the Belarusian–Russian one alone (1), the Russian–Belarusian one alone (2).
template <typename Translation>
int lexiconEvidence(const Translation& t) {
  return t.forward ? (t.reverse ? 0 : 1) : 2;
}

// A card's words in the order it shows them: our own vocabulary's in its order, then by the
// lexicons' evidence, then the commoner in real text, then in byte order.
template <typename Translation>
std::vector<const Translation*> inShownOrder(const std::vector<Translation>& translations) {
  std::vector<const Translation*> ordered;
  for (const auto& t : translations) ordered.push_back(&t);
  std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    // std::tie takes references, so the computed values need names of their own. The frequencies
    // are swapped between the sides to put the higher first: 40 comes before 12.
    const int evidenceA = lexiconEvidence(*a);
    const int evidenceB = lexiconEvidence(*b);
    return std::tie(a->supplementOrder, evidenceA, b->frequency, a->russian) <
           std::tie(b->supplementOrder, evidenceB, a->frequency, b->russian);
  });
  return ordered;
}

}  // namespace

std::string lemmaLineBody(std::string_view russian) {
  const std::string text(russian);
  std::string keys;
  for (const auto word : wordsOf(russian)) {
    // Only one-letter words the search would miss in this line get a key: в puts "[в][/в]" in
    // front of the text. The keys gathered so far are searched too, so a letter that already has a
    // findable key is not given another.
    if (word.size() != 1 || foundAsWholeWord(keys + text, word)) continue;
    keys += '[';
    keys += word;
    keys += "][/";
    keys += word;
    keys += ']';
  }
  return keys + text;
}

void CardCollector::noteCleaning(std::string_view spelling, const Cleaning& cleaning) {
  // The lookup goes first so that a string is built only for a spelling not yet seen; takeCards
  // reports the sizes, so a spelling counts once however often it occurs.
  if (cleaning.folded && folded_.find(spelling) == folded_.end()) folded_.emplace(spelling);
  if (cleaning.dropped && dropped_.find(spelling) == dropped_.end()) dropped_.emplace(spelling);
}

// Each pair ends in exactly one of four counts: noPartOfSpeech, notInCodePage, pairsCorrected or
// pairsUsed. The conversions run before the corrections, which are given the converted texts, and
// no card changes until a pair has passed every check. Pairs of our own vocabulary are not subject
// to corrections.
void CardCollector::add(const LemmaPair& pair, bool fromReverse) {
  const auto kind = partOfSpeech(pair.sourceTag);
  const auto label = lineLabel(pair.sourceTag, pair.sourceDetail);
  if (!kind || !label) {
    ++counts_.noPartOfSpeech;
    return;
  }
  Cleaning cleaning;
  auto headword = headwordFor(pair.source, &cleaning);
  auto text = translationFor(pair.target);
  if (!headword || !text) {
    ++counts_.notInCodePage;
    return;
  }
  if (!pair.fromSupplement && corrections_.drops(*headword, *text)) {
    ++counts_.pairsCorrected;
    return;
  }
  noteCleaning(pair.source, cleaning);
  ++counts_.pairsUsed;
  auto& translations = cards_[std::move(*headword)];
  auto it = std::find_if(translations.begin(), translations.end(),
                         [&](const Translation& t) { return t.russian == *text; });
  if (it == translations.end()) {
    const auto russianKind = partOfSpeech(pair.targetTag);
    const unsigned frequency = frequencies_.of(*text);
    it = translations.insert(
        translations.end(),
        Translation{std::move(*text),
                    std::string(russianKind ? russianKind->abbreviation : kind->abbreviation),
                    {},
                    {},
                    false,
                    false,
                    frequency});
  }
  it->labels.emplace(kind->rank, *label);
  it->kinds.insert(kind->abbreviation);
  (fromReverse ? it->reverse : it->forward) = true;
  // The counter moves on with every pair used from our own vocabulary, and min keeps a word's
  // first place: met at 2 and again at 7, it stays at 2.
  if (pair.fromSupplement) it->supplementOrder = std::min(it->supplementOrder, supplementPairs_++);
}

// Works out once per lemma and tag whether forms of it can be used, and keeps the answer. It is
// taken from cards_ at the first call, so a lemma pair added later would not change it. The kind
// is not part of the key, since it follows from the tag. A lemma that cannot be converted is
// remembered too, with nothing filled in.
const CardCollector::FormLemma& CardCollector::formLemma(const LemmaPair& analysis,
                                                         std::string_view kind) {
  std::string key = analysis.target;
  key += analysis.targetTag;
  const auto [it, added] = formLemmas_.try_emplace(std::move(key));
  if (!added) return it->second;
  FormLemma& lemma = it->second;
  auto headword = headwordFor(analysis.target);
  auto shown = shownLemma(analysis.target);
  if (!headword || !shown) return lemma;
  const auto card = cards_.find(*headword);
  // A card alone is not enough: one of its words must have this part of speech, or the form's line
  // would have no translation to show.
  lemma.usable = card != cards_.end() &&
                 std::any_of(card->second.begin(), card->second.end(),
                             [&](const Translation& t) { return t.kinds.count(kind) != 0; });
  lemma.headword = std::move(*headword);
  lemma.shown = std::move(*shown);
  return lemma;
}

bool CardCollector::isAdverbHeadword(const std::string& headword) const {
  static const std::string_view adverb = partOfSpeech("<adv>")->abbreviation;
  const auto card = cards_.find(headword);
  return card != cards_.end() &&
         std::any_of(card->second.begin(), card->second.end(),
                     [](const Translation& t) { return t.kinds.count(adverb) != 0; });
}

void CardCollector::addForm(const LemmaPair& analysis) {
  const auto kind = partOfSpeech(analysis.targetTag);
  if (!kind) {
    // Only known punctuation may lack a part of speech; any other unknown tag ends in an error
    // instead of a silently missing form.
    if (!isPunctuationTag(analysis.targetTag))
      throw Error(std::string(texts::kUnknownTag) + analysis.targetTag);
    ++counts_.noPartOfSpeech;
    return;
  }
  // Read the grammar first, so that every analysis has its tags checked.
  FormGrammar grammar = formGrammar(analysis.targetTag, analysis.targetDetail);
  const FormLemma& lemma = formLemma(analysis, kind->abbreviation);
  Cleaning cleaning;
  auto form = headwordFor(analysis.source, &cleaning);
  if (!lemma.usable || !form) {
    ++counts_.formsWithoutCard;
    return;
  }
  if (grammar.compoundPart && isAdverbHeadword(*form)) {
    // навукова of навукова-даследчы: the adverb's card gives the same sense.
    ++counts_.compoundPartsLeft;
    return;
  }
  noteCleaning(analysis.source, cleaning);
  // Counted before the next test, so a form equal to its lemma is used although it adds no line.
  ++counts_.formsUsed;
  if (*form == lemma.headword) return;  // the lemma's own card says it all
  auto& groups = forms_[std::move(*form)];
  auto group = std::find_if(groups.begin(), groups.end(), [&](const FormGroup& g) {
    return g.lemmaHeadword == lemma.headword && g.kind == kind->abbreviation;
  });
  if (group == groups.end()) {
    groups.push_back({lemma.headword, lemma.shown, kind->abbreviation, kind->rank, {}});
    // push_back may have moved the vector, so the iterator is taken afresh.
    group = groups.end() - 1;
  }
  if (std::find(group->grammar.begin(), group->grammar.end(), grammar) == group->grammar.end())
    group->grammar.push_back(std::move(grammar));
}

void CardCollector::addRussianForm(const LemmaPair& analysis, std::size_t analyser) {
  russianForms_.add(analysis, analyser);
  counts_.russianFormsRead = russianForms_.size();
}

// Makes a second card for the same head-word that leads from inflected Russian forms, and from
// spellings without ё, back to the words on its lemma card. Each line is a form with its words, as
// in "form (word, word)". There is no card when nothing is left after the forms that the given
// lines already answer.
std::optional<Card> CardCollector::russianFormsCard(const std::string& headword,
                                                    const std::vector<Translation>& translations,
                                                    const std::vector<std::string>& lines) {
  // The views point into translations, so those strings must stay put until the lines are built.
  std::map<std::string, std::vector<std::string_view>> lemmasOf;  // by form, in byte order
  const auto note = [&](std::string form, const std::string& lemma) {
    if (form == lemma) return;
    auto& lemmas = lemmasOf[std::move(form)];
    if (std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end()) lemmas.push_back(lemma);
  };
  for (const Translation* t : inShownOrder(translations)) {
    for (const auto word : wordsOf(t->russian))
      if (word.find(kSmallYo) != std::string_view::npos) note(withoutYo(word), t->russian);
    for (const auto& form : russianForms_.formsOf(t->russian, t->russianKind)) {
      note(form, t->russian);
      if (form.find(kSmallYo) != std::string::npos) note(withoutYo(form), t->russian);
    }
  }
  Card card{headword, {}};
  for (const auto& entry : lemmasOf) {
    const std::string& form = entry.first;
    // A form the card's own lines already answer would be listed twice.
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return foundAsWholeWord(line, form); }))
      continue;
    card.lines.push_back(
        framedLine(card.lines.size() + 1, form + " (" + joined(entry.second, ", ") + ")"));
  }
  if (card.lines.empty()) return std::nullopt;
  ++counts_.russianFormCards;
  counts_.russianFormLines += card.lines.size();
  return card;
}

namespace {

// A lemma card's words under one grammar: "(ж.)" and then дом, изба.
struct LabelGroup {
  std::size_t supplementOrder;  // of its first word; groups of our own vocabulary come first
  int rank;
  std::string label;  // "ж." or, for words of two parts of speech, "прысл., злуч."
  std::vector<const std::string*> russian;
};

// Words are grouped by their whole label, so one that is both adverb and conjunction stands apart
// from plain adverbs. As the words arrive in shown order, a group's first word also has its lowest
// supplementOrder, and that place decides the order of the groups, ahead of rank and label.
template <typename Translation>
std::vector<LabelGroup> labelGroups(const std::vector<Translation>& translations) {
  std::vector<LabelGroup> groups;
  for (const auto* t : inShownOrder(translations)) {
    std::vector<std::string_view> labels;
    for (const auto& [rank, label] : t->labels)
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
    std::string label = joined(labels, ", ");
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const LabelGroup& g) { return g.label == label; });
    if (group == groups.end())
      group = groups.insert(
          groups.end(),
          LabelGroup{t->supplementOrder, t->labels.begin()->first, std::move(label), {}});
    group->russian.push_back(&t->russian);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const LabelGroup& a, const LabelGroup& b) {
    return std::tie(a.supplementOrder, a.rank, a.label) <
           std::tie(b.supplementOrder, b.rank, b.label);
  });
  return groups;
}

std::vector<std::string> lemmaLines(const std::vector<LabelGroup>& groups) {
  std::vector<std::string> lines;
  for (const auto& group : groups) {
    // The label takes a line of its own and the numbers run on: "(ж.)" is 1, дом 2, изба 3, and
    // the next label 4.
    lines.push_back(framedLine(lines.size() + 1, "(" + group.label + ")"));
    for (const auto* russian : group.russian)
      lines.push_back(framedLine(lines.size() + 1, lemmaLineBody(*russian)));
  }
  return lines;
}

// "(хата: Р. адз.; Н., В. мн.) дом, изба": everything after the "(" is out of the search's reach.
std::string formLineBody(std::string_view lemmaShown, std::string_view grammar,
                         const std::vector<std::string>& russian) {
  std::string body = "(";
  body += lemmaShown;
  if (!grammar.empty()) {
    body += ": ";
    body += grammar;
  }
  body += ") ";
  body += joined(russian, ", ");
  return body;
}

}  // namespace

namespace {

// A form's grammar, or where its tags say nothing more (a variant spelling of an adverb), its
// part of speech.
template <typename FormGroup>
std::string grammarOf(const FormGroup& group) {
  std::string grammar = mergedGrammar(group.grammar);
  return grammar.empty() ? std::string(group.kind) : grammar;
}

}  // namespace

void CardCollector::sortByUse(std::vector<FormGroup>& groups) const {
  // A form of several lemmas reads the likely one first: a word of our own vocabulary, then the
  // one whose words are commoner in real text; the stem of compounds (было of былы) last.
  struct Use {
    bool compoundPartOnly;
    std::size_t supplementOrder;
    unsigned frequency;
  };
  const auto useOf = [&](const FormGroup& group) {
    // False sorts before true, so a group with even one ordinary reading stays ahead of those that
    // are only compound stems.
    Use use{std::all_of(group.grammar.begin(), group.grammar.end(),
                        [](const FormGrammar& g) { return g.compoundPart; }),
            kNotFromSupplement, 0};
    // at cannot miss, because addForm makes groups only for lemmas that formLemma found in cards_.
    for (const auto& t : cards_.at(group.lemmaHeadword)) {
      if (t.kinds.count(group.kind) == 0) continue;
      use.supplementOrder = std::min(use.supplementOrder, t.supplementOrder);
      use.frequency = std::max(use.frequency, t.frequency);
    }
    return use;
  };
  std::vector<std::pair<Use, FormGroup*>> keyed;
  // The sort moves pairs of key and pointer; the groups stay in place until it is done, because
  // the comparison still reads them through the pointers.
  for (auto& group : groups) keyed.push_back({useOf(group), &group});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const Use& x = a.first;
    const Use& y = b.first;
    return std::tie(x.compoundPartOnly, x.supplementOrder, y.frequency, a.second->lemmaHeadword,
                    a.second->rank) < std::tie(y.compoundPartOnly, y.supplementOrder, x.frequency,
                                               b.second->lemmaHeadword, b.second->rank);
  });
  std::vector<FormGroup> sorted;
  sorted.reserve(groups.size());
  for (auto& [use, group] : keyed) sorted.push_back(std::move(*group));
  groups = std::move(sorted);
}

// Walks the lemma cards and the sorted forms side by side and takes the smaller head-word each
// time; where both have the same one, they share a card with the lemma's lines first. Call it
// after everything has been added: it empties cards_, forms_ and formLemmas_ at the end, but does
// not clear the Russian forms or reset the counts.
std::vector<Card> CardCollector::takeCards() {
  std::vector<std::pair<const std::string*, std::vector<FormGroup>*>> forms;
  forms.reserve(forms_.size());
  for (auto& [form, groups] : forms_) forms.push_back({&form, &groups});
  std::sort(forms.begin(), forms.end(),
            [](const auto& a, const auto& b) { return *a.first < *b.first; });

  // Head-words spelt with у get a card under ў too, unless one of that spelling exists.
  const auto hasCard = [&](const std::string& headword) {
    return cards_.count(headword) != 0 || forms_.count(headword) != 0;
  };
  const auto shortUSpelling = [&](const std::string& headword) -> std::optional<std::string> {
    if (headword.empty() || headword.front() != kSmallU) return std::nullopt;
    std::string spelt = headword;
    spelt.front() = kSmallShortU;
    if (hasCard(spelt)) return std::nullopt;
    return spelt;
  };

  std::vector<Card> out;
  std::vector<Card> shortU;
  out.reserve(cards_.size() * 2 + forms_.size());
  auto lemma = cards_.begin();
  auto formAt = forms.begin();
  while (lemma != cards_.end() || formAt != forms.end()) {
    const std::string* form = formAt != forms.end() ? formAt->first : nullptr;
    // Both are true when the head-words are equal. With lemma "б" and form "а" only takeForm is,
    // and the lemma waits for a later round.
    const bool takeLemma = lemma != cards_.end() && (form == nullptr || lemma->first <= *form);
    const bool takeForm = form != nullptr && (lemma == cards_.end() || *form <= lemma->first);
    Card card{takeLemma ? lemma->first : *form, {}};
    std::vector<LabelGroup> groups;
    if (takeLemma) {
      groups = labelGroups(lemma->second);
      card.lines = lemmaLines(groups);
    }
    const std::size_t lemmaLineCount = card.lines.size();
    if (takeForm) {
      auto& formGroups = *formAt->second;
      sortByUse(formGroups);
      for (const auto& group : formGroups) {
        std::vector<std::string> russian;
        for (const auto* t : inShownOrder(cards_.at(group.lemmaHeadword)))
          if (t->kinds.count(group.kind) != 0) russian.push_back(t->russian);
        card.lines.push_back(framedLine(card.lines.size() + 1,
                                        formLineBody(group.lemmaShown, grammarOf(group), russian)));
      }
    }
    // The copy shows each label group as a form of the у spelling, "(у...: label) words", so it
    // names the usual head-word. Lines that come from forms already have that shape and are only
    // renumbered, hence the unframing.
    if (auto spelt = shortUSpelling(card.headword)) {
      Card copy{std::move(*spelt), {}};
      for (const auto& group : groups) {
        std::vector<std::string> russian;
        for (const auto* r : group.russian) russian.push_back(*r);
        copy.lines.push_back(
            framedLine(copy.lines.size() + 1, formLineBody(card.headword, group.label, russian)));
      }
      for (std::size_t i = lemmaLineCount; i < card.lines.size(); ++i)
        copy.lines.push_back(framedLine(copy.lines.size() + 1, unframedLine(card.lines[i])));
      shortU.push_back(std::move(copy));
    }
    out.push_back(std::move(card));
    if (takeLemma) {
      // The card has been moved, so its parts are read from out. The second card is finished
      // before it is pushed, so growth of out cannot upset the references passed in.
      if (auto second = russianFormsCard(out.back().headword, lemma->second, out.back().lines)) {
        out.push_back(std::move(*second));
      }
      ++lemma;
    }
    if (takeForm) ++formAt;
  }
  counts_.shortUCards = shortU.size();
  if (!shortU.empty()) {
    // ў sorts before every other letter, so its cards go in front, in their own order.
    std::sort(shortU.begin(), shortU.end(),
              [](const Card& a, const Card& b) { return a.headword < b.headword; });
    // std::merge keeps the order within each list, so a lemma card and the Russian-forms card with
    // the same head-word stay next to each other in that order.
    std::vector<Card> merged;
    merged.reserve(out.size() + shortU.size());
    std::merge(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()),
               std::make_move_iterator(shortU.begin()), std::make_move_iterator(shortU.end()),
               std::back_inserter(merged),
               [](const Card& a, const Card& b) { return a.headword < b.headword; });
    out = std::move(merged);
  }
  counts_.russianFormsContradicted = russianForms_.contradicted();
  counts_.russianFormsFromSpelling = russianForms_.fromSpellingOnly();
  counts_.lookAlikesFolded = folded_.size();
  counts_.markupDropped = dropped_.size();
  cards_.clear();
  forms_.clear();
  formLemmas_.clear();
  return out;
}

// A card is its head-word, its lines in order and one more line end that closes it.
std::string storedDictionary(const std::vector<Card>& cards) {
  std::string out;
  for (const Card& card : cards) {
    cards::appendStoredLine(out, card.headword);
    for (const auto& line : card.lines) cards::appendStoredLine(out, line);
    out += cards::kLineEnd;
  }
  return out;
}

}  // namespace kardyl::apertium
