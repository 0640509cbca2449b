#pragma once
// The text form of a colour-scheme file, one scheme per line:
//   name<TAB>background<TAB>text
// in UTF-8. A colour is 0xBBGGRR-style hex (up to eight digits, stored as given), a system
// colour name such as clWindowText, or sys:N for system colour N. Lines starting with # and
// empty lines are skipped. In a name, \xHH (below 0x80) stands for that byte and \\ for a
// backslash; listing writes control bytes and backslashes so.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/SchemeFile.h"
#include "colours/SchemeRecord.h"

namespace kardyl::clr {

// Throws kardyl::Error "SOURCE:LINE: what is wrong" at the first bad line.
std::vector<SchemeRecord> parseSchemeSource(std::string_view utf8, const std::string& sourceName);
// Line `lineNumber` (from 1, without its LF) alone: its scheme, or nothing for a comment or an
// empty line. Throws as parseSchemeSource does.
std::optional<SchemeRecord> parseSchemeLine(std::string_view line, std::size_t lineNumber,
                                            const std::string& sourceName);

// The text form of `schemes`; parsing it gives the same schemes back. Throws kardyl::Error for
// a name the text form cannot hold (a tab or line break, or a leading #).
std::string formatSchemeSource(const std::vector<SchemeRecord>& schemes);
// The line of record `index` (counted from 0, for the message) with its line end.
std::string formatSchemeLine(const SchemeRecord& scheme, std::size_t index);

// One colour field; nothing when it is not a colour.
std::optional<ColourValue> parseColour(std::string_view text);
std::string formatColour(ColourValue colour);

}  // namespace kardyl::clr
