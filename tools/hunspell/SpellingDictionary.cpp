/*
 * Builds word forms from stems, and finds stems from forms, with hunspell affix rules. read()
 * loads the rules first, since the word list's flags are parsed by them, then indexes the rules by
 * the text they add and stores the flags of the stems. formsOf() works forwards from a stem
 * through the rules its flags name. stemsOf() works backwards: it looks up the endings and
 * beginnings of a form in the two indexes, undoes the rule and keeps the result if the stem list
 * has it with that rule's flag. The indexes hold addresses of rules inside rules_, so rules_ must
 * stay unchanged once they are filled.
 */
#include "tools/hunspell/SpellingDictionary.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "files/Error.h"

namespace kardyl::hunspell {

namespace {

// "word/FLAGS" with "\/" for a slash inside the word; what follows a tab or a space (morphological
// fields) is not read.
std::pair<std::string, std::string_view> splitEntry(std::string_view line) {
  const std::size_t end = line.find_first_of(" \t");
  if (end != std::string_view::npos) line = line.substr(0, end);
  std::string word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // "km\/h/S" gives the word "km/h" and the flags "S"; a backslash before any other character
    // stays in the word.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
      word += '/';
      ++i;
    } else if (line[i] == '/') {
      // The flags are a view into the caller's line, so they must be used before that line is
      // overwritten.
      return {word, line.substr(i + 1)};
    } else {
      word += line[i];
    }
  }
  return {word, {}};
}

void addOnce(std::vector<std::string>& out, std::string form) {
  if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(std::move(form));
}

bool endsWith(const Text& word, const Text& end) {
  // The size test comes first because the unsigned subtraction would wrap for a word shorter than
  // `end`.
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

bool startsWith(const Text& word, const Text& start) {
  // compare() cuts the range to the word's length, so a shorter word simply differs and needs no
  // size test.
  return word.compare(0, start.size(), start) == 0;
}

// The form a suffix rule makes of `word`, or nothing when its strip or condition do not fit.
bool applySuffix(const AffixRule& rule, const Text& word, Text& out) {
  if (!endsWith(word, rule.strip) || !rule.condition.matchesEnd(word)) return false;
  // The condition was tested on the whole word, before the strip: with strip "y" and add "ies",
  // "try" becomes "tr" + "ies".
  out = word.substr(0, word.size() - rule.strip.size()) + rule.add;
  return true;
}

bool applyPrefix(const AffixRule& rule, const Text& word, Text& out) {
  if (!startsWith(word, rule.strip) || !rule.condition.matchesStart(word)) return false;
  out = rule.add + word.substr(rule.strip.size());
  return true;
}

}  // namespace

SpellingDictionary SpellingDictionary::read(std::istream& aff, std::istream& dic) {
  SpellingDictionary out;
  out.rules_ = AffixRules::read(aff);
  // Rules that add the same text share one list, and those that add nothing go under the empty
  // key, which the analysis looks up at length 0.
  for (const auto& [flag, rules] : out.rules_.rules())
    for (const AffixRule& rule : rules)
      (rule.prefix ? out.prefixesByAdd_ : out.suffixesByAdd_)[rule.add].push_back(&rule);
  std::string line;
  bool countRead = false;
  while (std::getline(dic, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // This test stands before the one for empty lines, so even a blank first line is taken as the
    // count.
    if (!countRead) {  // the first line gives the number of entries
      countRead = true;
      continue;
    }
    if (line.empty()) continue;
    auto [word, flags] = splitEntry(line);
    if (word.empty()) continue;
    toText(word);  // refuses broken UTF-8 here rather than when the word is used
    // A repeated spelling gets a further flag list instead of a merged one, which lets formsOf()
    // combine affixes within one line's flags.
    out.stems_[std::move(word)].push_back(out.rules_.flagsOf(flags));
  }
  return out;
}

SpellingDictionary SpellingDictionary::open(const std::string& base) {
  const std::string affPath = base + ".aff";
  const std::string dicPath = base + ".dic";
  std::ifstream aff(affPath);
  // A failed stream open need not set errno, so ENOENT stands in when it is zero.
  if (!aff) throwErrno(errno == 0 ? ENOENT : errno, affPath);
  std::ifstream dic(dicPath);
  if (!dic) throwErrno(errno == 0 ? ENOENT : errno, dicPath);
  return read(aff, dic);
}

std::vector<std::string> SpellingDictionary::formsOf(std::string_view word) const {
  std::vector<std::string> out;
  const auto found = stems_.find(std::string(word));
  if (found == stems_.end()) return out;
  const Text stem = toText(word);
  out.emplace_back(word);
  Text form;
  Text both;
  for (const auto& flags : found->second) {
    // Prefixes are gathered before any suffix is applied, because a suffix flag may stand ahead of
    // the prefix flag it combines with.
    std::vector<const AffixRule*> prefixes;
    for (const auto& flag : flags)
      for (const AffixRule& rule : rules_.rulesOf(flag))
        if (rule.prefix) prefixes.push_back(&rule);
    for (const auto& flag : flags) {
      for (const AffixRule& rule : rules_.rulesOf(flag)) {
        if (rule.prefix) {
          if (applyPrefix(rule, stem, form)) addOnce(out, toUtf8(form));
          continue;
        }
        if (!applySuffix(rule, stem, form)) continue;
        addOnce(out, toUtf8(form));
        // A suffix and a prefix that both allow it combine, the prefix checked on the suffixed
        // word.
        if (!rule.crossProduct) continue;
        // With suffix "ing" and prefix "un", "do" gives "doing" and then "undoing"; `form` must
        // keep the suffixed word through this loop, hence the second buffer.
        for (const AffixRule* prefix : prefixes)
          if (prefix->crossProduct && applyPrefix(*prefix, form, both)) addOnce(out, toUtf8(both));
      }
    }
  }
  return out;
}

bool SpellingDictionary::hasFlag(const std::string& stem, const std::string& flag) const {
  const auto found = stems_.find(stem);
  if (found == stems_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(), [&](const auto& flags) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
  });
}

std::vector<std::string> SpellingDictionary::stemsOf(std::string_view formUtf8) const {
  std::vector<std::string> out;
  if (hasStem(formUtf8)) out.emplace_back(formUtf8);
  const Text form = toText(formUtf8);
  // The stems a suffix rule could have made `word` from.
  const auto suffixStems = [&](const Text& word, auto&& onStem) {
    // Tries endings from the empty one up to the whole word.
    for (std::size_t length = 0; length <= word.size(); ++length) {
      const auto rules = suffixesByAdd_.find(word.substr(word.size() - length));
      if (rules == suffixesByAdd_.end()) continue;
      for (const AffixRule* rule : rules->second) {
        // Undoes applySuffix: "tries" with the ending "ies" and strip "y" gives back "try", and
        // the condition is tested on that restored stem. The flag is left to the callback.
        const Text stem = word.substr(0, word.size() - length) + rule->strip;
        if (rule->condition.matchesEnd(stem)) onStem(stem, *rule);
      }
    }
  };
  suffixStems(form, [&](const Text& stem, const AffixRule& rule) {
    const std::string spelt = toUtf8(stem);
    if (hasFlag(spelt, rule.flag)) addOnce(out, spelt);
  });
  for (std::size_t length = 0; length <= form.size(); ++length) {
    const auto rules = prefixesByAdd_.find(form.substr(0, length));
    if (rules == prefixesByAdd_.end()) continue;
    for (const AffixRule* prefix : rules->second) {
      // Undoes applyPrefix in the same way; the result may be a stem itself or a suffixed word.
      const Text unprefixed = prefix->strip + form.substr(length);
      if (!prefix->condition.matchesStart(unprefixed)) continue;
      const std::string spelt = toUtf8(unprefixed);
      if (hasFlag(spelt, prefix->flag)) addOnce(out, spelt);
      if (!prefix->crossProduct) continue;
      // formsOf() puts the prefix on last, so it comes off first: "undoing" to "doing" to "do".
      // The word in between need not be a stem, but the final stem must carry both flags.
      suffixStems(unprefixed, [&](const Text& stem, const AffixRule& suffix) {
        const std::string stemSpelt = toUtf8(stem);
        if (suffix.crossProduct && hasFlag(stemSpelt, suffix.flag) &&
            hasFlag(stemSpelt, prefix->flag))
          addOnce(out, stemSpelt);
      });
    }
  }
  return out;
}

}  // namespace kardyl::hunspell
