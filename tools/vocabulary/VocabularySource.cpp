#include "tools/vocabulary/VocabularySource.h"

#include <array>
#include <sstream>
#include <string_view>

#include "tools/vocabulary/Inflection.h"

namespace kardyl::vocabulary {

namespace {

// The source's names for the analyser's part-of-speech tags.
constexpr std::array<std::string_view, 16> kPartsOfSpeech{
    "n",  "np",     "adj",    "vblex",  "adv",  "prn", "det",  "num",
    "pr", "cnjcoo", "cnjsub", "cnjadv", "part", "ij",  "pred", "preadv"};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (true) {
    const auto next = text.find(separator, at);
    out.push_back(trimmed(text.substr(at, next == std::string_view::npos ? next : next - at)));
    if (next == std::string_view::npos) return out;
    at = next + 1;
  }
}

bool isTagList(std::string_view tags) {
  if (tags.empty()) return false;
  std::size_t at = 0;
  while (at < tags.size()) {
    if (tags[at] != '<') return false;
    const auto close = tags.find('>', at);
    if (close == std::string_view::npos || close == at + 1) return false;
    at = close + 1;
  }
  return true;
}

// Words are Cyrillic letters, with the apostrophe, hyphen and space: a Latin look-alike typed by
// mistake ("a" for "а") would file a word where nobody finds it.
void requireCyrillic(std::string_view text, const char* what) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\'' || byte == '-' || byte == ' ') continue;
    const bool cyrillic = (byte == 0xD0 || byte == 0xD1) && i + 1 < text.size() &&
                          (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!cyrillic)
      throw std::invalid_argument(std::string(what) + " '" + std::string(text) +
                                  "' holds a character that is not a Cyrillic letter");
    ++i;
  }
}

void readGrammar(std::string_view grammar, Lexeme& lexeme) {
  std::istringstream words{std::string(grammar)};
  std::string word;
  if (!(words >> word)) throw std::invalid_argument("no part of speech");
  bool known = false;
  for (const auto name : kPartsOfSpeech) known = known || name == word;
  if (!known) throw std::invalid_argument("unknown part of speech '" + word + "'");
  lexeme.tag = "<" + word + ">";
  while (words >> word) {
    const auto tagStart = word.find('<');
    const auto equals = word.find('=');
    if (tagStart != std::string::npos) {  // a form written out: "мяне<p1><mf><sg><gen>"
      WordForm form{word.substr(0, tagStart), word.substr(tagStart)};
      if (form.text.empty() || !isTagList(form.tags))
        throw std::invalid_argument("a written-out form is a word and its tags: '" + word + "'");
      requireCyrillic(form.text, "the form");
      lexeme.forms.push_back(std::move(form));
    } else if (equals != std::string::npos) {
      const std::string key = word.substr(0, equals);
      if (!isKnownPart(lexeme.tag, key))
        throw std::invalid_argument("'" + key + "=' is not a principal part of " + lexeme.tag);
      if (equals + 1 == word.size()) throw std::invalid_argument("'" + key + "=' without a form");
      lexeme.parts[key] = word.substr(equals + 1);
      for (const auto form : split(lexeme.parts[key], ',')) requireCyrillic(form, "the form");
    } else {
      if (!isKnownFlag(lexeme.tag, word))
        throw std::invalid_argument("'" + word + "' is not a grammar mark of " + lexeme.tag);
      lexeme.flags.insert(word);
    }
  }
  const auto count = [&](std::initializer_list<const char*> flags) {
    int n = 0;
    for (const char* flag : flags) n += static_cast<int>(lexeme.flags.count(flag));
    return n;
  };
  if (lexeme.tag == "<n>" && count({"m", "f", "nt"}) != 1)
    throw std::invalid_argument("a noun needs one gender: m, f or nt");
  if (lexeme.tag == "<vblex>" && count({"impf", "perf"}) != 1)
    throw std::invalid_argument("a verb needs one aspect: impf or perf");
}

Lexeme readLine(std::string_view line) {
  const auto fields = split(line, '|');
  if (fields.size() != 3)
    throw std::invalid_argument("expected 'lemma | grammar | translations', found " +
                                std::to_string(fields.size()) + " fields");
  Lexeme lexeme;
  lexeme.lemma = fields[0];
  if (lexeme.lemma.empty()) throw std::invalid_argument("no lemma");
  requireCyrillic(lexeme.lemma, "the lemma");
  readGrammar(fields[1], lexeme);
  for (const auto translation : split(fields[2], ',')) {
    if (translation.empty()) throw std::invalid_argument("an empty translation");
    requireCyrillic(translation, "the translation");
    lexeme.translations.emplace_back(translation);
  }
  inflect(lexeme);  // throws InflectionError, a std::runtime_error
  return lexeme;
}

}  // namespace

std::vector<Lexeme> readVocabulary(std::istream& in) {
  std::vector<Lexeme> out;
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line))
    if (auto lexeme = readVocabularyLine(line, ++number)) out.push_back(std::move(*lexeme));
  return out;
}

std::optional<Lexeme> readVocabularyLine(std::string_view line, std::size_t number) {
  const auto text = trimmed(line);
  if (text.empty() || text.front() == '#') return std::nullopt;
  try {
    Lexeme lexeme = readLine(text);
    lexeme.line = number;
    return lexeme;
  } catch (const std::exception& e) {
    throw SourceError(number, e.what());
  }
}

}  // namespace kardyl::vocabulary
