#include "tools/apertium/Spelling.h"

#include <array>
#include <utility>

#include "files/Cp1251.h"

namespace kardyl::apertium {

namespace {

// Superscript digits number a lemma's senses ("заслон¹", "заслон²"); both senses share a card.
constexpr std::array<std::string_view, 10> kSenseNumbers{
    "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB0", "\xE2\x81\xB4",
    "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};

// The analyser spells the apostrophe as the modifier letter "ʼ", which CP1251 lacks; the lexicons
// and the keyboard use "'".
constexpr std::string_view kModifierApostrophe = "\xCA\xBC";

constexpr char kApostrophe = '\'';
constexpr char kRightQuote = '\x92';  // "’", which some lemmas use for the apostrophe
constexpr char kSmallYo = '\xB8';
constexpr char kSmallYe = '\xE5';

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
      out += kApostrophe;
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

bool isCyrillicLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  // А…я, then Ё ё, І і, Ў ў, Є є, Ї ї
  return b >= 0xC0 || b == 0xA8 || b == 0xB8 || b == 0xB2 || b == 0xB3 || b == 0xA1 || b == 0xA2 ||
         b == 0xAA || b == 0xBA || b == 0xAF || b == 0xBF;
}

bool isLatinLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The Cyrillic letter a Latin one is mistaken for in Belarusian and Russian text; 0 for none.
char lookAlikeOf(char latin) {
  switch (latin) {
    case 'a':
      return '\xE0';  // а
    case 'c':
      return '\xF1';  // с
    case 'e':
      return '\xE5';  // е
    case 'i':
      return '\xB3';  // і
    case 'k':
      return '\xEA';  // к
    case 'o':
      return '\xEE';  // о
    case 'p':
      return '\xF0';  // р
    case 'x':
      return '\xF5';  // х
    case 'y':
      return '\xF3';  // у
    case 'A':
      return '\xC0';
    case 'B':
      return '\xC2';
    case 'C':
      return '\xD1';
    case 'E':
      return '\xC5';
    case 'H':
      return '\xCD';
    case 'I':
      return '\xB2';
    case 'K':
      return '\xCA';
    case 'M':
      return '\xCC';
    case 'O':
      return '\xCE';
    case 'P':
      return '\xD0';
    case 'T':
      return '\xD2';
    case 'X':
      return '\xD5';
    case 'Y':
      return '\xD3';
    default:
      return 0;
  }
}

// In every word (a run between spaces) that holds a Cyrillic letter and whose Latin letters all
// mimic Cyrillic ones, writes those letters in Cyrillic; with `apostrophes`, "’" becomes "'" too.
bool foldLookAlikes(std::string& text, bool apostrophes) {
  bool folded = false;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find(' ', from);
    if (end == std::string::npos) end = text.size();
    bool cyrillic = false;
    bool foldable = true;
    bool latin = false;
    for (std::size_t i = from; i < end; ++i) {
      cyrillic = cyrillic || isCyrillicLetter(text[i]);
      if (isLatinLetter(text[i])) {
        latin = true;
        foldable = foldable && lookAlikeOf(text[i]) != 0;
      }
    }
    for (std::size_t i = from; i < end; ++i) {
      if (apostrophes && text[i] == kRightQuote) {
        text[i] = kApostrophe;
        folded = true;
      } else if (cyrillic && latin && foldable && isLatinLetter(text[i])) {
        text[i] = lookAlikeOf(text[i]);
        folded = true;
      }
    }
    from = end + 1;
  }
  return folded;
}

// Leaves out what the source marks words with but nobody types: stress and hyphenation marks
// ("про=цістой"), commas of phrases, and endings given in parentheses ("(-аю)").
bool dropMarkup(std::string& text) {
  std::string out;
  out.reserve(text.size());
  int depth = 0;
  for (const char c : text) {
    if (c == '(') ++depth;
    if (depth == 0 && c != '=' && c != ',' && c != ')') out += c;
    if (c == ')' && depth > 0) --depth;
  }
  const bool dropped = out.size() != text.size();
  text = std::move(out);
  return dropped;
}

// "#" removed, spaces collapsed and trimmed, look-alikes folded.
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
  foldLookAlikes(*converted, false);
  return converted;
}

}  // namespace

std::optional<std::string> headwordFor(std::string_view lemmaUtf8, Cleaning* cleaning) {
  auto converted = toCodePage(withoutSenseNumbers(lemmaUtf8));
  if (!converted) return std::nullopt;
  Cleaning done;
  done.folded = foldLookAlikes(*converted, true);
  done.dropped = dropMarkup(*converted);
  std::string plain;
  for (const char c : *converted)
    if (c != ' ' && c != '#') plain += c;
  if (plain.empty()) return std::nullopt;
  if (cleaning != nullptr) *cleaning = done;
  return cp1251Lower(plain);
}

std::optional<std::string> translationFor(std::string_view lemmaUtf8) {
  auto shown = shownText(lemmaUtf8);
  if (!shown) return std::nullopt;
  return cp1251Lower(*shown);
}

std::optional<std::string> shownLemma(std::string_view lemmaUtf8) {
  return shownText(lemmaUtf8);
}

std::string withoutYo(std::string_view cp1251) {
  std::string out(cp1251);
  for (char& c : out)
    if (c == kSmallYo) c = kSmallYe;
  return out;
}

}  // namespace kardyl::apertium
