#pragma once
// The affix rules of a hunspell dictionary (.aff): the flag syntax, the character set and the
// prefix and suffix rules, each with what it strips, what it adds and the condition the stem must
// meet. Only what word forms are made of is read; spelling advice (TRY, REP, KEY …) is skipped.
#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kardyl::hunspell {

// Texts inside are UTF-32, so that a condition's "[^а]" means one letter, whatever its bytes.
using Text = std::u32string;

// A rule's condition: one set of letters per place, matched against the stem's end (a suffix) or
// its start (a prefix). "." allows any letter; "[^…]" any letter but those.
struct Condition {
  struct Place {
    bool any = false;
    bool negated = false;
    Text letters;
  };
  std::vector<Place> places;
  bool matchesEnd(const Text& word) const;
  bool matchesStart(const Text& word) const;
};

struct AffixRule {
  bool prefix = false;
  bool crossProduct = false;  // combines with rules of the other kind
  std::string flag;
  Text strip;
  Text add;
  Condition condition;
};

// How the flags after "/" are written: one byte each (the default), two characters each ("FLAG
// long"), decimal numbers parted by commas ("FLAG num") or one UTF-8 character each
// ("FLAG UTF-8").
enum class FlagType { Byte, Long, Number, Utf8 };

class AffixRules {
 public:
  // Reads an .aff file. Only the UTF-8 character set is read ("SET UTF-8"); another throws
  // Error, as does a malformed rule, naming its line.
  static AffixRules read(std::istream& in);

  // The flags of a dictionary line's flag field ("ABC", "Aa Bb", "1,22", or an AF alias
  // number).
  std::vector<std::string> flagsOf(std::string_view field) const;
  // Rules of a flag, in the file's order; empty when it has none.
  const std::vector<AffixRule>& rulesOf(const std::string& flag) const;
  const std::map<std::string, std::vector<AffixRule>>& rules() const noexcept { return rules_; }
  FlagType flagType() const noexcept { return flagType_; }

 private:
  FlagType flagType_ = FlagType::Byte;
  std::vector<std::string> aliases_;  // AF lines, numbered from 1
  std::map<std::string, std::vector<AffixRule>> rules_;
};

// UTF-8 to UTF-32 and back; a broken UTF-8 sequence throws Error.
Text toText(std::string_view utf8);
std::string toUtf8(const Text& text);

}  // namespace kardyl::hunspell
