#include "files/QueryText.h"

#include <algorithm>

#include "files/Utf8.h"

namespace kardyl {

namespace {

// Spaces of every kind, and control characters: what ends a selected word.
bool separates(char32_t c) {
  if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) return true;
  if (c >= 0x2000 && c <= 0x200B) return true;
  switch (c) {
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
    case kReplacementCharacter:
      return true;
    default:
      return false;
  }
}

// Punctuation a selected word carries at its ends: the sentence's, quotes and brackets.
bool trimmed(char32_t c) {
  constexpr std::u32string_view kMarks = U".,;:!?\u2026\"'()[]{}<>\u00AB\u00BB\u201E\u201C\u201D\u2018\u2019\u2013\u2014*";
  return kMarks.find(c) != std::u32string_view::npos || isApostropheLookAlike(c);
}

}  // namespace

bool isApostropheLookAlike(char32_t c) noexcept {
  return std::find(kApostropheLookAlikes.begin(), kApostropheLookAlikes.end(), c) !=
         kApostropheLookAlikes.end();
}

std::string withPlainApostrophes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Character c = decodeUtf8(utf8.substr(at));
    if (!c.broken && isApostropheLookAlike(c.value))
      out += '\'';
    else
      out.append(utf8.substr(at, c.length));
    at += c.length;
  }
  return out;
}

SelectedWord firstSelectedWord(std::string_view utf8) {
  std::u32string word;
  std::size_t at = 0;
  // Up to the first character of the word.
  while (at < utf8.size()) {
    const Utf8Character c = decodeUtf8(utf8.substr(at));
    if (!separates(c.value) && !trimmed(c.value)) break;
    at += c.length;
  }
  while (at < utf8.size()) {
    const Utf8Character c = decodeUtf8(utf8.substr(at));
    if (separates(c.value)) break;
    // Room for the marks a word of the longest length may carry at its end.
    if (word.size() > kLongestSelectedWord + 8) return {SelectedWord::Kind::TooLong, {}};
    word += c.value;
    at += c.length;
  }
  while (!word.empty() && trimmed(word.back())) word.pop_back();
  if (word.empty()) return {};
  if (word.size() > kLongestSelectedWord) return {SelectedWord::Kind::TooLong, {}};
  SelectedWord result{SelectedWord::Kind::Word, {}};
  for (const char32_t c : word) appendUtf8(result.word, c);
  return result;
}

}  // namespace kardyl
