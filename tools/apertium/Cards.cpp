#include "tools/apertium/Cards.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/apertium/FormGrammar.h"
#include "tools/apertium/PartOfSpeech.h"

namespace kardyl::apertium {

namespace {

// Superscript digits number a lemma's senses ("заслон¹", "заслон²"); both senses share a card.
constexpr std::array<std::string_view, 10> kSenseNumbers{
    "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB0", "\xE2\x81\xB4",
    "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};

// The analyser spells the apostrophe as the modifier letter "ʼ", which CP1251 lacks; the lexicons
// and the keyboard use "'".
constexpr std::string_view kModifierApostrophe = "\xCA\xBC";

std::string withoutSenseNumbers(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead != 0xC2 && lead != 0xCA && lead != 0xE2) {  // not the start of any mark below
      out += utf8.front();
      utf8.remove_prefix(1);
      continue;
    }
    if (utf8.starts_with(kModifierApostrophe)) {
      utf8.remove_prefix(kModifierApostrophe.size());
      out += '\'';
      continue;
    }
    bool dropped = false;
    for (const auto mark : kSenseNumbers) {
      if (utf8.starts_with(mark)) {
        utf8.remove_prefix(mark.size());
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    out += utf8.front();
    utf8.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> toCodePage(const std::string& utf8) {
  Utf8Conversion converted = utf8ToCp1251(utf8);
  if (!converted.ok) return std::nullopt;
  // Control bytes would be stored as line ends or the end-of-data mark.
  for (const char c : converted.text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return std::move(converted.text);
}

// A lemma as written: "#" removed, spaces collapsed and trimmed, sense numbers dropped. None when
// it cannot be written in CP1251, is empty, or holds "[" (which would read as a tag).
std::optional<std::string> shownText(std::string_view lemmaUtf8) {
  std::string plain;
  for (const char c : withoutSenseNumbers(lemmaUtf8)) {
    if (c == '#') continue;
    if (c == ' ' && (plain.empty() || plain.back() == ' ')) continue;
    plain += c;
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  auto converted = toCodePage(plain);
  if (!converted || converted->empty() || converted->find('[') != std::string::npos)
    return std::nullopt;
  return converted;
}

bool isBoundary(char c) {
  return static_cast<unsigned char>(c) <= 0xA0;
}

// The words of a Russian text as a user would type them: runs between spaces, without the
// punctuation around them ("того," gives "того"); "кто-то" stays one word.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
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

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

}  // namespace

std::optional<std::string> headwordFor(std::string_view lemmaUtf8) {
  std::string plain;
  for (const char c : withoutSenseNumbers(lemmaUtf8))
    if (c != ' ' && c != '#') plain += c;
  auto converted = toCodePage(plain);
  if (!converted || converted->empty()) return std::nullopt;
  return cp1251Lower(*converted);
}

std::optional<std::string> translationFor(std::string_view lemmaUtf8) {
  auto shown = shownText(lemmaUtf8);
  if (!shown) return std::nullopt;
  return cp1251Lower(*shown);
}

std::string framedLine(std::size_t number, std::string_view body) {
  const char digit = static_cast<char>('0' + std::clamp<std::size_t>(number, 1, 9));
  std::string line = "[m";
  line += digit;
  line += "][t]";
  line += body;
  line += "[/t]";
  return line;
}

bool foundFromRussian(std::string_view line, std::string_view query) {
  const std::size_t at = line.find(query);
  if (query.empty() || at == std::string_view::npos) return false;
  if (at > 0 && !isBoundary(line[at - 1])) return false;
  const std::size_t after = at + query.size();
  if (after < line.size() && !isBoundary(line[after])) return false;
  return line.find('(') >= at;
}

std::string lemmaLineBody(std::string_view russian, std::string_view label) {
  std::string text(russian);
  text += " [p](";
  text += label;
  text += ")[/p]";
  std::string keys;
  for (const auto word : wordsOf(russian)) {
    if (word.size() != 1 || foundFromRussian(keys + text, word)) continue;
    keys += '[';
    keys += word;
    keys += "][/";
    keys += word;
    keys += ']';
  }
  return keys + text;
}

void CardCollector::add(const LemmaPair& pair) {
  const auto kind = partOfSpeech(pair.sourceTag);
  const auto label = lineLabel(pair.sourceTag, pair.sourceDetail);
  if (!kind || !label) {
    ++counts_.noPartOfSpeech;
    return;
  }
  auto headword = headwordFor(pair.source);
  auto text = translationFor(pair.target);
  if (!headword || !text) {
    ++counts_.notInCodePage;
    return;
  }
  ++counts_.pairsUsed;
  auto& lines = cards_[std::move(*headword)];
  std::string body = lemmaLineBody(*text, *label);
  const auto [it, added] =
      lines.try_emplace(std::move(body), Line{kind->rank, kind->abbreviation, std::move(*text)});
  if (!added) it->second.rank = std::min(it->second.rank, kind->rank);
}

const CardCollector::FormLemma& CardCollector::formLemma(const LemmaPair& analysis,
                                                         std::string_view kind) {
  std::string key = analysis.target;
  key += analysis.targetTag;
  const auto [it, added] = formLemmas_.try_emplace(std::move(key));
  if (!added) return it->second;
  FormLemma& lemma = it->second;
  auto headword = headwordFor(analysis.target);
  auto shown = shownText(analysis.target);
  if (!headword || !shown) return lemma;
  const auto card = cards_.find(*headword);
  lemma.usable = card != cards_.end() &&
                 std::any_of(card->second.begin(), card->second.end(),
                             [&](const auto& line) { return line.second.kind == kind; });
  lemma.headword = std::move(*headword);
  lemma.shown = std::move(*shown);
  return lemma;
}

void CardCollector::addForm(const LemmaPair& analysis) {
  const auto kind = partOfSpeech(analysis.targetTag);
  if (!kind) {
    ++counts_.noPartOfSpeech;
    return;
  }
  const FormLemma& lemma = formLemma(analysis, kind->abbreviation);
  auto form = headwordFor(analysis.source);
  if (!lemma.usable || !form) {
    ++counts_.formsWithoutCard;
    return;
  }
  ++counts_.formsUsed;
  if (*form == lemma.headword) return;  // the lemma's own card says it all
  std::string grammar = formGrammar(analysis.targetTag, analysis.targetDetail);
  auto& groups = forms_[std::move(*form)];
  auto group = std::find_if(groups.begin(), groups.end(), [&](const FormGroup& g) {
    return g.lemmaHeadword == lemma.headword && g.kind == kind->abbreviation;
  });
  if (group == groups.end()) {
    groups.push_back({lemma.headword, lemma.shown, kind->abbreviation, kind->rank, {}});
    group = groups.end() - 1;
  }
  if (std::find(group->grammar.begin(), group->grammar.end(), grammar) == group->grammar.end())
    group->grammar.push_back(std::move(grammar));
}

namespace {

struct OrderedLine {
  int rank;
  std::string_view body;
  const std::string* russian;
  std::string_view kind;
};

// "(хата, р. адз.; н. мн.) дом, изба": everything after the "(" is out of the search's reach.
std::string formLineBody(const std::string& lemmaShown, const std::vector<std::string>& grammar,
                         const std::vector<std::string>& russian) {
  std::string body = "(" + lemmaShown;
  std::vector<std::string> said;
  for (const auto& g : grammar)
    if (!g.empty()) said.push_back(g);
  if (!said.empty()) body += ", " + joined(said, "; ");
  body += ") ";
  body += joined(russian, ", ");
  return body;
}

}  // namespace

std::vector<Card> CardCollector::takeCards() {
  std::map<std::string_view, std::vector<OrderedLine>> ordered;
  for (const auto& [headword, bodies] : cards_) {
    auto& lines = ordered[headword];
    for (const auto& [body, line] : bodies)
      lines.push_back({line.rank, body, &line.russian, line.kind});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.rank < b.rank; });
  }

  std::vector<std::pair<const std::string, std::vector<FormGroup>>*> forms;
  forms.reserve(forms_.size());
  for (auto& entry : forms_) forms.push_back(&entry);
  std::sort(forms.begin(), forms.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });

  std::vector<Card> out;
  out.reserve(cards_.size() + forms_.size());
  auto lemma = ordered.begin();
  auto formAt = forms.begin();
  while (lemma != ordered.end() || formAt != forms.end()) {
    auto* form = formAt != forms.end() ? *formAt : nullptr;
    const bool takeLemma =
        lemma != ordered.end() && (form == nullptr || lemma->first <= form->first);
    const bool takeForm =
        form != nullptr && (lemma == ordered.end() || form->first <= lemma->first);
    Card card{std::string(takeLemma ? lemma->first : std::string_view(form->first)), {}};
    if (takeLemma) {
      for (const auto& line : lemma->second)
        card.lines.push_back(framedLine(card.lines.size() + 1, line.body));
      ++lemma;
    }
    if (takeForm) {
      auto& groups = form->second;
      std::sort(groups.begin(), groups.end(), [](const FormGroup& a, const FormGroup& b) {
        return std::tie(a.lemmaHeadword, a.rank) < std::tie(b.lemmaHeadword, b.rank);
      });
      for (const auto& group : groups) {
        std::vector<std::string> russian;
        for (const auto& line : ordered.at(group.lemmaHeadword))
          if (line.kind == group.kind &&
              std::find(russian.begin(), russian.end(), *line.russian) == russian.end())
            russian.push_back(*line.russian);
        card.lines.push_back(framedLine(card.lines.size() + 1,
                                        formLineBody(group.lemmaShown, group.grammar, russian)));
      }
      ++formAt;
    }
    out.push_back(std::move(card));
  }
  cards_.clear();
  forms_.clear();
  formLemmas_.clear();
  return out;
}

std::string storedDictionary(const std::vector<Card>& cards) {
  std::string out;
  for (const Card& card : cards) {
    out += encodeBytes(card.headword);
    out += "\r\n";
    for (const auto& line : card.lines) {
      out += encodeBytes(line);
      out += "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace kardyl::apertium
