#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "files/LineRules.h"
#include "files/LookAhead.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangePlan.h"
#include "lookup/RangeSearches.h"
#include "lookup/ShownLine.h"
#include "lookup/StoredQuery.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace {

using lines::kCarriageReturn;

// Whether the line holds exactly the stored query; a long line is read again to compare.
bool equalsQuery(const DictionaryFile& dictionary, const RawLine& line, const std::string& stored) {
  if (line.size != stored.size()) return false;
  if (!line.isLong()) return std::memcmp(line.data, stored.data(), stored.size()) == 0;
  std::size_t at = 0;
  bool equal = true;
  dictionary.forEachPiece(line, [&](std::string_view piece) {
    equal = equal && piece == std::string_view(stored).substr(at, piece.size());
    at += piece.size();
  });
  return equal;
}

// Reads lines one by one until one equals `stored`; false at the end of data. `lastWasEmpty`
// follows the emptiness of the last line read.
bool findLineByLine(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty) {
  for (;;) {
    if (dictionary.eof()) return false;
    const RawLine line = dictionary.readRawLine();
    lastWasEmpty = line.empty();
    if (equalsQuery(dictionary, line, stored)) return true;
  }
}

// How the search for the head-word in one range ended.
struct HeadSearch {
  enum { Found, Stopped, Ended } how = Ended;
  std::uint64_t at = 0;  // where the head-word's line starts, when found
};

// The same, without reading line by line: the query followed by a line end is searched for in
// all of the buffer at once, and lines that cannot hold it are skipped in one step. Only for a
// query that no line end or 0x1A can be part of, so that each hit is one whole line at most.
// Stops before the first line at or after `stop` unless found before; found, the head-word's
// line has just been read.
HeadSearch findInBuffer(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty,
                        std::uint64_t stop = ~std::uint64_t{0},
                        const CancelFlag* cancel = nullptr) {
  const std::string framed = stored + static_cast<char>(kCarriageReturn);
  LookAhead buffer(dictionary);
  for (;;) {
    if (dictionary.eof()) return {};
    if (dictionary.nextLineOffset() >= stop || (cancel && cancel->load(std::memory_order_relaxed)))
      return {HeadSearch::Stopped};
    const unsigned char* const from = buffer.begin();
    const unsigned char* const end = buffer.end();
    for (const unsigned char* hit = from; (hit = findBytes(hit, end, framed)) != nullptr; ++hit) {
      if (!lines::startsLine(hit, from)) continue;
      const std::uint64_t at = buffer.offsetOf(hit);
      // Skip to the line and read it the ordinary way.
      if (hit != from) buffer.skipPast(hit[-1] == kCarriageReturn ? hit - 1 : hit - 2);
      lastWasEmpty = false;
      dictionary.readRawLine();
      return {HeadSearch::Found, at};
    }
    const void* last = memrchr(from, kCarriageReturn, static_cast<std::size_t>(end - from));
    if (last) {
      // Every whole line up to the last line end in the buffer differs from the query.
      const auto* lineEnd = static_cast<const unsigned char*>(last);
      lastWasEmpty = lines::endsEmptyLine(lineEnd, from);
      buffer.skipPast(lineEnd);
      continue;
    }
    // The rest of the buffer is part of one line: the file reads it whole (or as a long line),
    // and at the end of the data it is the last line, which has no line end to search for.
    const std::uint64_t at = buffer.offsetOf(from);
    const RawLine line = dictionary.readRawLine();
    lastWasEmpty = line.empty();
    if (equalsQuery(dictionary, line, stored)) return {HeadSearch::Found, at};
  }
}

// Whether the line that ends right before `lineStart`, a line start after the first, is empty.
bool lineBeforeIsEmpty(const DictionaryFile& file, std::uint64_t lineStart) {
  // Its line end (a CR, maybe with an LF) and the bytes before it.
  unsigned char before[4] = {};
  const std::uint64_t from = lineStart < 4 ? 0 : lineStart - 4;
  const auto want = static_cast<std::size_t>(lineStart - from);
  // Cut short since: the search meets the end of the data itself.
  if (file.readAt(from, before, want) != want) return false;
  std::size_t cr = want - 1;
  if (before[cr] == lines::kLineFeed) --cr;
  // Either `before` starts the file, or the CR has two bytes before it there: enough to tell.
  return lines::endsEmptyLine(before + cr, before);
}

// How the search of a later range ended, and whether the last line it read was empty.
struct RangeFind {
  HeadSearch found;
  bool lastWasEmpty = false;
};

// Finds the head-word in a large dictionary cut into ranges at line starts, searched at the
// same time: the first range here, the later ones on other threads or here while waiting. The
// first range in file order whose search finds the head-word, or meets the end of the data, has
// the answer. Found, the head-word's line has just been read.
bool findInRanges(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty,
                  const std::vector<std::uint64_t>& starts) {
  const RangeCrew crew = rangeCrew(starts.size());
  RangeSearches<RangeFind> later(
      dictionary, starts, crew.threads, crew.ahead,
      [&](DictionaryFile& file, std::size_t k, const CancelFlag& cancel) {
        RangeFind range;
        range.lastWasEmpty = lineBeforeIsEmpty(file, starts[k]);
        range.found = findInBuffer(file, stored, range.lastWasEmpty, rangeStop(starts, k), &cancel);
        return range;
      });
  // Searches range k here, going on from where the search here stopped if that is the range's
  // start, otherwise (or `again`) from its start afresh.
  const auto searchHere = [&](std::size_t k, bool again) {
    const std::uint64_t stop = rangeStop(starts, k);
    if (again || dictionary.nextLineOffset() != starts[k]) {
      dictionary.startAt(starts[k]);
      lastWasEmpty = lineBeforeIsEmpty(dictionary, starts[k]);
    }
    return findInBuffer(dictionary, stored, lastWasEmpty, stop);
  };
  HeadSearch found = findInBuffer(dictionary, stored, lastWasEmpty, starts[0]);
  for (std::size_t k = 0; k < starts.size() && found.how == HeadSearch::Stopped; ++k) {
    if (later.claimHere(k)) {
      found = searchHere(k, false);
      later.taken(k);
      continue;
    }
    const auto& range = later.wait(k);
    if (dictionary.fileSize() < range.readEnd) {
      // Cut short since the range was read: search it again here, as it now is.
      found = searchHere(k, true);
      later.taken(k);
      continue;
    }
    if (range.error) std::rethrow_exception(range.error);
    found = range.outcome.found;
    lastWasEmpty = range.outcome.lastWasEmpty;
    later.taken(k);
    if (found.how == HeadSearch::Found) {
      dictionary.startAt(found.at);
      dictionary.readRawLine();
    }
  }
  return found.how == HeadSearch::Found;
}

}  // namespace

bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status) {
  // Lines are compared in their stored form: the shift is one-to-one, so equal stored bytes
  // mean equal text, and only the query needs shifting.
  const std::string stored = encodeBytes(query);
  // The current line starts out as the query itself.
  bool currentIsEmpty = query.empty();
  bool found = false;
  if (!canBePartOfALine(stored)) {
    found = findLineByLine(dictionary, stored, currentIsEmpty);
  } else if (const auto starts = rangeStarts(dictionary, RangeStart::AnyLine); !starts.empty()) {
    found = findInRanges(dictionary, stored, currentIsEmpty, starts);
  } else {
    found = findInBuffer(dictionary, stored, currentIsEmpty).how == HeadSearch::Found;
  }
  if (!found) {
    if (currentIsEmpty) results.addLine(texts::kNotFound);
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
