/*
 * Runs a whole import: the reader for the chosen format fills one CardWriter, passing its text
 * through one TextConverter, and the finished dictionary then goes to the sink. The summary
 * gathers what both objects counted on the way.
 */
#include "tools/import/Import.h"

#include "tools/import/ImportError.h"

namespace kardyl::import {

// Names must match exactly, in lower case; anything else gives no format.
std::optional<Format> formatNamed(std::string_view name) {
  if (name == "dsl") return Format::Dsl;
  if (name == "stardict") return Format::StarDict;
  if (name == "dictd") return Format::Dictd;
  if (name == "tab") return Format::Tab;
  return std::nullopt;
}

ImportSummary importDictionary(Format format, const std::string& in, const ImportOptions& options,
                               const std::function<void(std::string_view)>& sink) {
  TextConverter text(options.strict);
  CardWriter cards(in, options.anyGrowth);
  switch (format) {
    case Format::Dsl:
      readDsl(in, cards, text);
      break;
    case Format::StarDict:
      readStarDict(in, cards, text);
      break;
    case Format::Dictd:
      readDictd(in, cards, text);
      break;
    case Format::Tab:
      readTab(in, options.tabIsCp1251, cards, text);
      break;
  }
  // Checked before the write, so a source without entries throws and the sink receives nothing.
  if (cards.counts().cards == 0) fail(Place{in}, "no entry with a head-word and a translation");
  cards.write(sink);
  return ImportSummary{cards.counts(), text.replaced(), text.firstReplaced(), cards.notes()};
}

}  // namespace kardyl::import
