/*
 * Converts colour schemes between records and lines of tab-separated text. parseSchemeSource cuts
 * the text into lines and hands each to parseSchemeLine, which can also be called alone by a
 * caller that reads line by line. Each line gives a name, changed from UTF-8 to CP1251, and two
 * colours read by parseColour. The format functions go the other way, and formatColour picks a
 * spelling that parseColour reads back to the same value.
 */
#include "tools/clr/SchemeSource.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "files/EscapedBytes.h"
#include "tools/clr/SystemColours.h"

namespace kardyl::clr {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSystemPrefix = "sys:";

// Strips spaces only; a tab separates fields and never reaches a colour field.
std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
  return s;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // Setting bit 0x20 folds ASCII capitals, so 'X' (0x58) equals 'x' (0x78); digits and ':' already
  // have that bit.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if ((s[i] | 0x20) != (prefix[i] | 0x20)) return false;
  return true;
}

// All of `digits` as a number in `base`, or nothing.
std::optional<std::uint32_t> wholeNumber(std::string_view digits, int base) {
  std::uint32_t value = 0;
  if (digits.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars stops at the first character that is no digit, so "12a" is caught by `end` and a
  // value over 32 bits by `ec`.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ColourValue> parseColour(std::string_view text) {
  text = trimSpaces(text);
  if (startsWithNoCase(text, "0x")) {
    const std::string_view digits = text.substr(2);
    // from_chars takes no sign here, but would take a leading "0x" again: refuse both.
    if (digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos)
      return std::nullopt;
    // Up to eight hex digits fit in 32 bits; a bare "0x" passes the checks above and is refused by
    // wholeNumber as empty.
    if (const auto v = wholeNumber(digits, 16)) return static_cast<ColourValue>(*v);
    return std::nullopt;
  }
  if (startsWithNoCase(text, kSystemPrefix)) {
    const std::string_view digits = text.substr(kSystemPrefix.size());
    if (digits.find_first_not_of("0123456789") != digits.npos) return std::nullopt;
    const auto v = wholeNumber(digits, 10);
    // An index takes one byte: sys:25 gives 0x80000019, while sys:256 is refused, as it would
    // spill into the bits above the index.
    if (!v || *v > 0xFF) return std::nullopt;
    return static_cast<ColourValue>(kSystemColourBase | *v);
  }
  if (const auto index = systemColourIndex(text))
    return static_cast<ColourValue>(kSystemColourBase | *index);
  return std::nullopt;
}

std::string formatColour(ColourValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  // Only a value whose upper 24 bits equal the base is a system colour: 0x80000005 becomes
  // clWindow and 0x80000019, which has no name, sys:25. 0x80000105 stays hex, because cutting it
  // to one byte would lose the 1.
  if ((bits & 0xFFFFFF00u) == kSystemColourBase) {
    const auto index = static_cast<std::uint8_t>(bits & 0xFFu);
    const std::string name = systemColourName(index);
    return name.empty() ? std::string(kSystemPrefix) + std::to_string(index) : name;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", bits);
  return hex;
}

std::vector<SchemeRecord> parseSchemeSource(std::string_view utf8, const std::string& sourceName) {
  std::vector<SchemeRecord> schemes;
  std::size_t lineNumber = 0;
  while (!utf8.empty()) {
    ++lineNumber;
    const std::size_t end = utf8.find('\n');
    const std::string_view line = utf8.substr(0, end);
    // The last line may lack its LF; then everything left is removed and the loop ends. A final LF
    // does not produce one more empty line.
    utf8.remove_prefix(end == utf8.npos ? utf8.size() : end + 1);
    if (auto scheme = parseSchemeLine(line, lineNumber, sourceName))
      schemes.push_back(std::move(*scheme));
  }
  return schemes;
}

std::optional<SchemeRecord> parseSchemeLine(std::string_view line, std::size_t lineNumber,
                                            const std::string& sourceName) {
  // The mark goes before the '#' test, or a comment on the first line would be taken for a scheme.
  if (lineNumber == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    line.remove_prefix(kByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return std::nullopt;

  const auto fail = [&](const std::string& what) {
    throw Error(sourceName + ":" + std::to_string(lineNumber) + ": " + what);
  };
  const std::size_t tab1 = line.find('\t');
  // With no tab at all, tab2 takes npos from tab1, so the next test refuses zero, one and three or
  // more tabs alike.
  const std::size_t tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
  if (tab2 == line.npos || line.find('\t', tab2 + 1) != line.npos)
    fail("expected name<TAB>background<TAB>text");

  // Unescaping can come before the conversion because bytes below 0x80 mean the same in UTF-8 and
  // CP1251.
  const Utf8Conversion name = utf8ToCp1251(unescapeControlBytes(line.substr(0, tab1)));
  if (!name.ok)
    fail("the name holds " + kardyl::codePointName(name.badCharacter) +
         ", which CP1251 cannot store");
  // The limit counts converted bytes: a Cyrillic letter takes two bytes in UTF-8 but one here.
  if (name.text.size() > kSchemeNameBytes)
    fail("the name is " + std::to_string(name.text.size()) + " bytes in CP1251; at most " +
         std::to_string(kSchemeNameBytes) + " fit");

  SchemeRecord scheme{name.text, {}};
  // The three arrays run in parallel: background first, then text, as in the line.
  const std::string_view fields[] = {line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)};
  ColourValue* targets[] = {&scheme.colours.background, &scheme.colours.text};
  const char* labels[] = {"background", "text"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto colour = parseColour(fields[i]);
    if (!colour)
      fail(std::string(labels[i]) + " colour \"" + std::string(fields[i]) +
           "\" is not 0xBBGGRR, a system colour name or sys:N");
    *targets[i] = *colour;
  }
  return scheme;
}

std::string formatSchemeLine(const SchemeRecord& scheme, std::size_t index) {
  // A tab or line break would split the line differently when read back, and a leading # would
  // make it a comment. An empty name is allowed.
  if (scheme.name.find_first_of("\t\r\n") != scheme.name.npos ||
      (!scheme.name.empty() && scheme.name[0] == '#'))
    throw Error("record " + std::to_string(index) +
                ": the name holds a tab or line break or starts with #; it has no text form");
  return escapeControlBytes(cp1251ToUtf8(scheme.name)) + '\t' +
         formatColour(scheme.colours.background) + '\t' + formatColour(scheme.colours.text) + '\n';
}

std::string formatSchemeSource(const std::vector<SchemeRecord>& schemes) {
  std::string text;
  for (std::size_t i = 0; i < schemes.size(); ++i) text += formatSchemeLine(schemes[i], i);
  return text;
}

}  // namespace kardyl::clr
