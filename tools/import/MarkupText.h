#pragma once
// Entry text of StarDict and dictd sources (UTF-8) as translation lines.
#include <string_view>
#include <vector>

#include "tools/import/CardWriter.h"
#include "tools/import/TextConverter.h"

namespace kardyl::import {

enum class Markup {
  Plain,  // lines end with LF
  Html,   // tags stripped, entities decoded, <br>, <p>, <div>, <li>, <tr> end lines
  Xdxf,  // tags stripped, <k>…</k> dropped, <abr>…</abr> kept as labels, LF and <br/> end lines
};

// Appends the lines of `utf8` to `lines`; lines with nothing but spaces are left out.
void appendMarkupLines(std::string_view utf8, Markup markup, TextConverter& text,
                       const Place& where, std::vector<EntryLine>& lines);

}  // namespace kardyl::import
