// The search from Belarusian, as a reader of the dictionary would go through it: the card is
// found by its head-word, the first line in the file that equals the query, and its translation
// lines are shown, cleaned, up to the first empty line after it. Lines are compared as stored: the
// shift is one-to-one, so equal stored bytes mean equal text, and only the query needs shifting.
// Not found, the results say so only when the last line read was empty.
// How the head-word's line is found is lookup/HeadWordScan.h.
#include <string>

#include "lookup/Encoding.h"
#include "lookup/HeadWordScan.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangeDriver.h"
#include "lookup/ShownLines.h"
#include "lookup/StoredQuery.h"
#include "lookup/Texts.h"

namespace kardyl {

bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status, const RangePolicy& ranges) {
  const std::string stored = encodeBytes(query);
  HeadWordSearch head(dictionary, stored);
  if (canBePartOfALine(stored))
    searchInRanges(dictionary, RangeStart::AnyLine, ranges, head);
  else
    head.lineByLine();
  if (!head.found()) {
    if (head.lastWasEmpty()) results.addLine(texts::kNotFound);
    status.setStatus(texts::kStatusDone);
    return false;
  }
  ShownLines shown(dictionary, results);
  for (;;) {
    const RawLine translation = dictionary.readRawLine();
    if (translation.empty()) {
      status.setStatus(texts::kStatusDone);
      results.addLine("");
      return true;
    }
    shown.addTranslation(HeldLine::of(translation));
  }
}

}  // namespace kardyl
