#include "lookup/HeadWordScan.h"

#include <cstring>
#include <string_view>

#include "files/LineRules.h"
#include "files/LookAhead.h"
#include "lookup/ByteSearch.h"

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

// The same, without reading line by line: the query followed by a line end is searched for in
// all of the buffer at once, and lines that cannot hold it are skipped in one step. Only for a
// query that no line end or 0x1A can be part of, so that each hit is one whole line at most.
// Stops before the first line at or after `stop` unless found before; found, the head-word's
// line has just been read.
HeadSearch findInBuffer(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty,
                        std::uint64_t stop, const CancelFlag* cancel = nullptr) {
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

}  // namespace

void HeadWordSearch::lineByLine() {
  if (findLineByLine(dictionary_, stored_, lastWasEmpty_)) found_ = {HeadSearch::Found};
}

void HeadWordSearch::first(std::uint64_t stop) {
  found_ = findInBuffer(dictionary_, stored_, lastWasEmpty_, stop);
}

void HeadWordSearch::search(std::uint64_t start, std::uint64_t stop, bool afresh) {
  if (afresh || dictionary_.nextLineOffset() != start) {
    dictionary_.startAt(start);
    lastWasEmpty_ = lineBeforeIsEmpty(dictionary_, start);
  }
  found_ = findInBuffer(dictionary_, stored_, lastWasEmpty_, stop);
}

HeadWordSearch::Outcome HeadWordSearch::later(DictionaryFile& file, std::size_t,
                                              std::uint64_t start, std::uint64_t stop,
                                              const CancelFlag& cancel) {
  Outcome range;
  range.lastWasEmpty = lineBeforeIsEmpty(file, start);
  range.found = findInBuffer(file, stored_, range.lastWasEmpty, stop, &cancel);
  return range;
}

bool HeadWordSearch::merge(std::size_t, const Outcome& outcome, std::uint64_t) {
  found_ = outcome.found;
  lastWasEmpty_ = outcome.lastWasEmpty;
  if (found()) {
    dictionary_.startAt(found_.at);
    dictionary_.readRawLine();
  }
  return false;
}

}  // namespace kardyl
