/*
 * Parses vocabulary lines into Lexeme and CheckException values, for a whole stream or a single
 * line. A lemma line goes through readLine, which splits it at '|', has readGrammar sort the
 * grammar words into tag, flags, parts and forms, and then inflects the result as a test. The
 * helpers throw exceptions without a place, and the public functions rethrow them as SourceError
 * with the line number. The string views passed between helpers point into the caller's text;
 * whatever is kept is copied into strings. readVocabulary also checks the '!' exceptions, once all
 * lemmas are known.
 */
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

// The result is a view into the argument. Counting \r as blank lets a line with a Windows line end
// read the same, since getline takes off only the \n.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Keeps empty pieces, so n separators give n + 1 pieces: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece. Callers rely on this to notice a missing field or translation.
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

// Walks from bracket to bracket: in "<f><nn>" the first tag closes at 2 and the next must open at
// 3. Text between or after tags, an unclosed tag and an empty "<>" all fail.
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
    // Lead bytes D0 and D1 with one continuation byte cover U+0400 to U+047F in UTF-8, so і (D1
    // 96) and ў (D1 9E) pass, while ґ (D2 91) does not.
    const bool cyrillic = (byte == 0xD0 || byte == 0xD1) && i + 1 < text.size() &&
                          (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!cyrillic)
      throw std::invalid_argument(std::string(what) + " '" + std::string(text) +
                                  "' holds a character that is not a Cyrillic letter");
    // Skips the continuation byte; the loop's own step then reaches the next character.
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
      // A key given twice keeps its last value, whereas written-out forms add up. The views that
      // split returns below point into this stored string.
      lexeme.parts[key] = word.substr(equals + 1);
      for (const auto form : split(lexeme.parts[key], ',')) requireCyrillic(form, "the form");
    } else {
      if (!isKnownFlag(lexeme.tag, word))
        throw std::invalid_argument("'" + word + "' is not a grammar mark of " + lexeme.tag);
      lexeme.flags.insert(word);
    }
  }
  // flags is a set, so a mark written twice counts once; "n m f" counts 2 and is refused below.
  const auto count = [&](std::initializer_list<const char*> flags) {
    int n = 0;
    for (const char* flag : flags) n += static_cast<int>(lexeme.flags.count(flag));
    return n;
  };
  if (lexeme.tag == "<n>" && lexeme.flags.count("pl")) {
    if (count({"m", "f", "nt", "sg", "indecl", "noforms"}) != 0)
      throw std::invalid_argument("a plural-only noun (pl) takes no gender, sg, indecl or noforms");
  } else if (lexeme.tag == "<n>" && count({"m", "f", "nt"}) != 1) {
    throw std::invalid_argument("a noun needs one gender: m, f or nt (or pl)");
  }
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
  // Joins the words with single spaces, so extra spacing between grammar words does not reach the
  // paradigm listing.
  std::istringstream words{std::string(fields[1])};
  for (std::string word; words >> word;)
    lexeme.grammar += (lexeme.grammar.empty() ? "" : " ") + word;
  for (const auto translation : split(fields[2], ',')) {
    if (translation.empty()) throw std::invalid_argument("an empty translation");
    requireCyrillic(translation, "the translation");
    lexeme.translations.emplace_back(translation);
  }
  // Called only for its exceptions; the forms are thrown away.
  inflect(lexeme);  // throws InflectionError, a std::runtime_error
  return lexeme;
}

// "! значэньне вада:вод,водах <pprs><adv> | reason" (the "!" already taken off).
std::vector<CheckException> readExceptionLine(std::string_view line, std::size_t number) {
  const auto fields = split(line, '|');
  if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
    throw std::invalid_argument("expected '! lemma lemma:form,form <tags> … | reason'");
  std::vector<CheckException> out;
  std::istringstream items{std::string(fields[0])};
  for (std::string item; items >> item;) {
    CheckException exception;
    exception.reason = fields[1];
    exception.line = number;
    if (item.front() == '<') {
      if (!isTagList(item)) throw std::invalid_argument("'" + item + "' is not a list of tags");
      exception.tags = item;
      out.push_back(std::move(exception));
      continue;
    }
    const auto colon = item.find(':');
    exception.lemma = item.substr(0, colon);
    requireCyrillic(exception.lemma, "the lemma");
    if (exception.lemma.empty())
      throw std::invalid_argument("'" + item + "' is not 'lemma' or 'lemma:form,form'");
    if (colon == std::string::npos) {
      out.push_back(std::move(exception));
      continue;
    }
    for (const auto form : split(std::string_view(item).substr(colon + 1), ',')) {
      if (form.empty())
        throw std::invalid_argument("'" + item + "' is not 'lemma' or 'lemma:form,form'");
      requireCyrillic(form, "the form");
      // The one object is refilled and copied for each form: "вада:вод,водах" gives two exceptions
      // with the same lemma, reason and line.
      exception.form = form;
      out.push_back(exception);
    }
  }
  return out;
}

// An exception must name what the source has, so that none outlives its word.
void requireNamed(const CheckException& exception, const std::vector<Lexeme>& lexemes) {
  if (exception.lemma.empty()) return;
  bool lemma = false;
  for (const auto& lexeme : lexemes) {
    // Several lexemes may share a lemma, so the search goes on until one of them has the form.
    if (lexeme.lemma != exception.lemma) continue;
    lemma = true;
    if (exception.form.empty()) return;
    for (const auto& form : inflect(lexeme))
      if (form.text == exception.form) return;
  }
  throw SourceError(exception.line,
                    lemma ? "'" + exception.form + "' is no form of '" + exception.lemma + "'"
                          : "'" + exception.lemma + "' is no lemma of this source");
}

}  // namespace

std::vector<Lexeme> readVocabulary(std::istream& in, std::vector<CheckException>* exceptions) {
  std::vector<Lexeme> out;
  std::vector<CheckException> named;
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, which keeps the number equal to the place in the file.
    ++number;
    const auto text = trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    try {
      if (text.front() == '!') {
        for (auto& exception : readExceptionLine(text.substr(1), number))
          named.push_back(std::move(exception));
        continue;
      }
      out.push_back(readLine(text));
    } catch (const std::exception& e) {
      throw SourceError(number, e.what());
    }
    out.back().line = number;
  }
  // Done after the loop, so an exception may stand above the lemma it names. The caller's vector
  // is written only when every check has passed.
  for (const auto& exception : named) requireNamed(exception, out);
  if (exceptions != nullptr) *exceptions = std::move(named);
  return out;
}

// Wraps the line in a stream, so a blank, comment or tag-exception line yields no lexeme and text
// with an inner line break may yield two; both end in the SourceError below.
Lexeme readVocabularyLine(std::string_view line) {
  std::istringstream in{std::string(line)};
  auto lexemes = readVocabulary(in);
  if (lexemes.size() != 1)
    throw SourceError(1, "expected one line 'lemma | grammar | translations'");
  return std::move(lexemes.front());
}

// Unlike readVocabulary, this has no other lemmas to compare with, so an exception line naming an
// unknown word passes here.
std::optional<Lexeme> readVocabularyLine(std::string_view line, std::size_t number) {
  const auto text = trimmed(line);
  if (text.empty() || text.front() == '#') return std::nullopt;
  try {
    // The check's exceptions concern the two-source test, not the cards: read for their syntax.
    if (text.front() == '!') {
      readExceptionLine(text.substr(1), number);
      return std::nullopt;
    }
    Lexeme lexeme = readLine(text);
    lexeme.line = number;
    return lexeme;
  } catch (const std::exception& e) {
    throw SourceError(number, e.what());
  }
}

}  // namespace kardyl::vocabulary
