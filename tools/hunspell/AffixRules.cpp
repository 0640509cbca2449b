/*
 * Reads hunspell affix rules from an .aff stream and answers which rules a dictionary word's flags
 * stand for. AffixRules::read goes through the file once, turning each rule's texts into UTF-32
 * and its condition into a list of places. Afterwards flagsOf splits a word's flag field the way
 * the FLAG line laid down, and each resulting string is a key for rulesOf. Condition's two match
 * methods then tell whether a stem fits a rule.
 */
#include "tools/hunspell/AffixRules.h"

#include <sstream>

#include "files/Error.h"
#include "files/Utf8.h"

namespace kardyl::hunspell {

namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string field; in >> field;) out.push_back(field);
  return out;
}

[[noreturn]] void malformed(std::size_t line, const std::string& what) {
  throw Error("affix file line " + std::to_string(line) + ": " + what);
}

// Turns a pattern into one place per letter: "[^аб]в" gives two, any letter but а or б, then в. A
// lone "." gives no places and so matches even an empty word, while a "." inside a longer pattern
// needs a letter there.
Condition parseCondition(const Text& text, std::size_t line) {
  Condition condition;
  if (text == U".") return condition;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Condition::Place place;
    if (text[i] == U'.') {
      place.any = true;
    } else if (text[i] == U'[') {
      const std::size_t close = text.find(U']', i);
      if (close == Text::npos) malformed(line, "a condition's \"[\" is not closed");
      std::size_t from = i + 1;
      if (from < close && text[from] == U'^') {
        place.negated = true;
        ++from;
      }
      place.letters = text.substr(from, close - from);
      // Jumps to the bracket's end; the loop's own step then moves past it.
      i = close;
    } else {
      place.letters = Text(1, text[i]);
    }
    condition.places.push_back(std::move(place));
  }
  return condition;
}

bool placeMatches(const Condition::Place& place, char32_t c) {
  if (place.any) return true;
  // The comparison works as an exclusive or: a listed letter matches a plain set, an unlisted one
  // a negated set.
  return (place.letters.find(c) != Text::npos) != place.negated;
}

}  // namespace

Text toText(std::string_view utf8) {
  Text out;
  while (!utf8.empty()) {
    const Utf8Character c = decodeUtf8(utf8);
    if (c.broken) throw Error("broken UTF-8 in a hunspell file");
    out.push_back(c.value);
    utf8.remove_prefix(c.length);
  }
  return out;
}

std::string toUtf8(const Text& text) {
  std::string out;
  for (const char32_t c : text) appendUtf8(out, c);
  return out;
}

bool Condition::matchesEnd(const Text& word) const {
  // A word shorter than the condition cannot match, and the subtraction below would wrap around
  // without this test.
  if (places.size() > word.size()) return false;
  const std::size_t from = word.size() - places.size();
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!placeMatches(places[i], word[from + i])) return false;
  return true;
}

bool Condition::matchesStart(const Text& word) const {
  if (places.size() > word.size()) return false;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!placeMatches(places[i], word[i])) return false;
  return true;
}

AffixRules AffixRules::read(std::istream& in) {
  AffixRules rules;
  // Keyed by PFX or SFX plus the flag, so that a prefix and a suffix block sharing a flag are
  // counted apart.
  std::map<std::string, std::pair<bool, std::size_t>> headers;  // flag: cross product, rules left
  std::string line;
  std::size_t number = 0;
  bool aliasesOpen = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const auto f = fieldsOf(line);
    if (f.empty() || f[0][0] == '#') continue;
    if (f[0] == "SET" && f.size() >= 2) {
      if (f[1] != "UTF-8") malformed(number, "only the UTF-8 character set is read, not " + f[1]);
    } else if (f[0] == "FLAG" && f.size() >= 2) {
      if (f[1] == "long")
        rules.flagType_ = FlagType::Long;
      else if (f[1] == "num")
        rules.flagType_ = FlagType::Number;
      else if (f[1] == "UTF-8")
        rules.flagType_ = FlagType::Utf8;
      else
        malformed(number, "unknown flag type " + f[1]);
    } else if (f[0] == "AF" && f.size() >= 2) {
      // The first AF line gives the count; the others one alias each.
      if (aliasesOpen) rules.aliases_.push_back(f[1]);
      // The first AF line only opens the list; its count is not compared with the aliases that
      // follow.
      aliasesOpen = true;
    } else if (f[0] == "PFX" || f[0] == "SFX") {
      if (f.size() < 4) malformed(number, "a short affix line");
      const bool prefix = f[0] == "PFX";
      const std::string& flag = f[1];
      const std::string key = f[0] + flag;
      const auto header = headers.find(key);
      // A line is a header when its key is new or the announced rules are used up. After "SFX A Y
      // 2" the next two SFX A lines are rules, and a third would open a new block.
      if (header == headers.end() || header->second.second == 0) {
        // The header: flag, cross product (Y/N), number of rules.
        if (f[2] != "Y" && f[2] != "N") malformed(number, "a cross-product mark other than Y or N");
        headers[key] = {f[2] == "Y", std::stoul(f[3])};
        continue;
      }
      if (f.size() < 5) malformed(number, "a rule without its condition");
      AffixRule rule;
      rule.prefix = prefix;
      rule.crossProduct = header->second.first;
      rule.flag = flag;
      // "0" stands for nothing to strip, and likewise for nothing to add, so the text stays empty.
      if (f[2] != "0") rule.strip = toText(f[2]);
      std::string add = f[3];
      if (add.find('/') != std::string::npos)
        malformed(number, "affixes with flags of their own are not read");
      if (add != "0") rule.add = toText(add);
      rule.condition = parseCondition(toText(f[4]), number);
      // Prefix and suffix rules of the same flag share one list; AffixRule::prefix tells them
      // apart.
      rules.rules_[flag].push_back(std::move(rule));
      --header->second.second;
    }
  }
  return rules;
}

std::vector<std::string> AffixRules::flagsOf(std::string_view field) const {
  std::vector<std::string> out;
  // Once the file has aliases, an all-digit field is an alias number, even under FLAG num.
  if (!aliases_.empty() && !field.empty() &&
      field.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::size_t index = std::stoul(std::string(field));
    // Aliases count from 1: "2" takes aliases_[1], which is then split like a written-out field.
    // Zero or a number past the end gives no flags.
    if (index == 0 || index > aliases_.size()) return out;
    field = aliases_[index - 1];
  }
  switch (flagType_) {
    case FlagType::Byte:
      for (const char c : field) out.emplace_back(1, c);
      break;
    case FlagType::Long:
      // Takes bytes in pairs, "AaBb" giving "Aa" and "Bb"; a single byte left over yields no flag.
      for (std::size_t i = 0; i + 1 < field.size(); i += 2) out.emplace_back(field.substr(i, 2));
      break;
    case FlagType::Number: {
      std::size_t from = 0;
      while (from < field.size()) {
        // Without a further comma the end of the field serves: "1,22" gives "1", then "22", and
        // `from` becomes 5, which ends the loop.
        const std::size_t comma = std::min(field.find(',', from), field.size());
        out.emplace_back(field.substr(from, comma - from));
        from = comma + 1;
      }
      break;
    }
    case FlagType::Utf8:
      while (!field.empty()) {
        const Utf8Character c = decodeUtf8(field);
        out.emplace_back(field.substr(0, c.length));
        field.remove_prefix(c.length);
      }
      break;
  }
  return out;
}

const std::vector<AffixRule>& AffixRules::rulesOf(const std::string& flag) const {
  // Static, so that the reference returned for an unknown flag stays valid after the call; a found
  // list lives only as long as this object.
  static const std::vector<AffixRule> kNone;
  const auto found = rules_.find(flag);
  return found == rules_.end() ? kNone : found->second;
}

}  // namespace kardyl::hunspell
