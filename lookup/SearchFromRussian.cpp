#include <cstring>

#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/HitFinder.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace {

constexpr unsigned char kLastBoundaryByte = 160;  // bytes from 0xA1 up are letters

bool isLetter(unsigned char stored) { return decodeByte(stored) > kLastBoundaryByte; }

// The whole-word test on the first occurrence `hit` of the query in `line` (stored bytes).
bool isWholeWord(const RawLine& line, const unsigned char* hit, std::size_t querySize) {
  if (hit > line.data && isLetter(hit[-1])) return false;
  const unsigned char* after = hit + querySize;
  if (after < line.data + line.size && isLetter(*after)) return false;
  // An occurrence at or after the first "(" does not count.
  const std::size_t upToHit = static_cast<std::size_t>(hit - line.data) + 1;
  return std::memchr(line.data, encodeByte('('), upToHit) == nullptr;
}

// A stored query holding a line end or 0x1A can never be part of a line.
bool canOccurInLine(std::string_view stored) {
  return !stored.empty() && stored.find('\r') == std::string_view::npos &&
         stored.find('\x1A') == std::string_view::npos;
}

}  // namespace

bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status) {
  const std::string stored = encodeBytes(query);
  const bool searchable = canOccurInLine(stored);
  HitFinder queryHits(stored);
  HitFinder markerHits(encodeBytes("[m1]"));
  std::string headWord;  // stored bytes, kept while the card's lines are read
  bool headWordTooLong = false;
  bool found = false;

  while (!dictionary.eof()) {
    const RawLine head = dictionary.readRawLine();
    headWordTooLong = head.overlong;
    headWord.assign(head.view());
    RawLine translation = dictionary.readRawLine();
    if (translation.overlong) throw Error(texts::kLineTooLong);
    if (!markerHits.firstIn(dictionary, translation)) continue;
    for (;;) {
      // Test before the end-of-data check, which may move the buffer; the outcome only counts
      // when the check lets the line through.
      bool passed = false;
      std::string shown;
      if (searchable && !translation.overlong) {
        const unsigned char* hit = queryHits.firstIn(dictionary, translation);
        if (hit && isWholeWord(translation, hit, stored.size())) {
          passed = true;
          if (headWordTooLong) throw Error(texts::kLineTooLong);
          shown = decodeBytes(headWord);
          shown += texts::kHeadwordSeparator;
          shown += cleanTranslationLine(decodeBytes(translation.view()));
        }
      }
      const bool tooLong = translation.overlong;
      if (dictionary.eof() || translation.empty()) break;
      if (tooLong) throw Error(texts::kLineTooLong);
      if (passed) {
        results.addLine(shown);
        found = true;
      }
      translation = dictionary.readRawLine();
    }
  }
  status.setStatus(texts::kStatusDone);
  if (!found) results.addLine(texts::kNotFound);
  results.addLine("");
  return found;
}

}  // namespace kardyl
