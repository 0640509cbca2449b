#pragma once
// DSL mark-up (CP1251 text) as plain lines: what a reader of the dictionary sees.
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/CardWriter.h"

namespace kardyl::import {

// Removes "{{…}}" comments, which may run over several lines: `open` says whether one is open
// at the start of the line and is updated for the next one. Escaped braces do not count.
std::string withoutDslComments(std::string_view line, bool& open);

// The spellings a head-word line stands for: "{…}" and "(…)" parts are optional, so it gives
// the spelling with them and the one without (one spelling when there are none). Escapes are
// honoured and tags dropped.
std::vector<std::string> dslHeadwordSpellings(std::string_view line);

// A body line (its leading blanks removed): "[mN]" sets the level, "[p]…[/p]" labels stay as
// tags, "[s]…[/s]" sounds and "[video]…[/video]" are dropped, every other tag is unwrapped,
// "<<" and ">>" around references are dropped, "\x" is x, "~" is `headword`.
EntryLine dslBodyLine(std::string_view line, std::string_view headword);

}  // namespace kardyl::import
