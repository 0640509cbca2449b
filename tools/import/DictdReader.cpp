// dictd databases: the .index file lists "head-word TAB offset TAB size" (numbers in base 64)
// for the definitions in .dict or .dict.dz, which begin with a line repeating the head-word.
#include <array>

#include "tools/import/DataFile.h"
#include "tools/import/Import.h"
#include "tools/import/MarkupText.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::optional<std::uint64_t> base64Number(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const std::size_t digit = kDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * 64 + digit;
  }
  return value;
}

// The database's own entries ("00-database-info", or "00databaseinfo" in indexes that keep only
// letters and digits) describe it and are not words.
bool isDatabaseEntry(std::string_view headword) {
  return headword.starts_with("00-database-") || headword.starts_with("00database");
}

}  // namespace

void readDictd(const std::string& indexPath, CardWriter& cards, TextConverter& text) {
  const std::string base =
      indexPath.ends_with(".index") ? indexPath.substr(0, indexPath.size() - 6) : indexPath;
  std::string dictPath = base + ".dict.dz";
  if (!fileExists(dictPath)) dictPath = base + ".dict";
  LineReader index(openSource(indexPath), indexPath);
  if (!fileExists(dictPath)) fail(Place{indexPath}, "missing companion file " + base + ".dict.dz");
  auto data = openDataFile(dictPath);
  cards.countInput(indexPath);
  cards.countInput(dictPath);

  std::string_view line;
  std::string headword;
  std::vector<EntryLine> lines;
  while (index.next(line)) {
    if (line.empty()) continue;
    std::array<std::string_view, 3> fields;
    std::string_view rest = line;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::size_t tab = rest.find('\t');
      fields[f] = rest.substr(0, tab);
      rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
      if (tab == std::string_view::npos && f + 1 < fields.size())
        fail(Place{indexPath, index.lineNumber()}, "expected head-word, offset and size");
    }
    if (isDatabaseEntry(fields[0])) continue;
    const auto offset = base64Number(fields[1]);
    const auto size = base64Number(fields[2].substr(0, fields[2].find('\t')));
    if (!offset || !size)
      fail(Place{indexPath, index.lineNumber()}, "offset and size must be base-64 numbers");
    const Place where{indexPath, index.lineNumber(), fields[0]};
    const std::string definition = data->read(*offset, *size, where);
    std::string_view body = definition;
    // The first line repeats the head-word (with its pronunciation); keep it only when it is
    // all there is.
    const std::size_t firstEnd = body.find('\n');
    if (firstEnd != std::string_view::npos &&
        body.find_first_not_of(" \t\r\n", firstEnd) != std::string_view::npos)
      body.remove_prefix(firstEnd + 1);
    lines.clear();
    appendMarkupLines(body, Markup::Plain, text, where, lines);
    headword.clear();
    text.appendUtf8(fields[0], headword, where);
    cards.add(headword, lines);
  }
}

}  // namespace kardyl::import
