#include "tools/apertium/Cards.h"

#include <algorithm>
#include <array>
#include <utility>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/apertium/PartOfSpeech.h"

namespace kardyl::apertium {

namespace {

// Superscript digits number a lemma's senses ("заслон¹", "заслон²"); both senses share a card.
constexpr std::array<std::string_view, 10> kSenseNumbers{
    "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB0", "\xE2\x81\xB4",
    "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};

std::string withoutSenseNumbers(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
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

// "[p]наз.[/p] дом"
std::string lineBody(std::string_view abbreviation, std::string_view text) {
  std::string body = "[p]";
  body += abbreviation;
  body += "[/p] ";
  body += text;
  return body;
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
  return cp1251Lower(*converted);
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

void CardCollector::add(const LemmaPair& pair) {
  const auto kind = partOfSpeech(pair.sourceTag);
  if (!kind) {
    ++counts_.noPartOfSpeech;
    return;
  }
  auto headword = headwordFor(pair.source);
  const auto text = translationFor(pair.target);
  if (!headword || !text) {
    ++counts_.notInCodePage;
    return;
  }
  ++counts_.pairsUsed;
  auto& lines = cards_[std::move(*headword)];
  const auto [it, added] = lines.try_emplace(lineBody(kind->abbreviation, *text), kind->rank);
  if (!added) it->second = std::min(it->second, kind->rank);
}

std::vector<Card> CardCollector::takeCards() {
  std::vector<Card> out;
  out.reserve(cards_.size());
  for (auto& [headword, bodies] : cards_) {
    std::vector<std::pair<int, std::string_view>> ordered;
    for (const auto& [body, rank] : bodies) ordered.emplace_back(rank, body);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Card card{headword, {}};
    for (const auto& [rank, body] : ordered)
      card.lines.push_back(framedLine(card.lines.size() + 1, body));
    out.push_back(std::move(card));
  }
  cards_.clear();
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
