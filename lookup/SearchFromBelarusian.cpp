#include <cstring>

#include "files/LineRules.h"
#include "files/LookAhead.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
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

// The same, without reading line by line: the query followed by a line end is searched for in
// all of the buffer at once, and lines that cannot hold it are skipped in one step. Only for a
// query that no line end or 0x1A can be part of, so that each hit is one whole line at most.
bool findInBuffer(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty) {
  const std::string framed = stored + static_cast<char>(kCarriageReturn);
  LookAhead buffer(dictionary);
  for (;;) {
    if (dictionary.eof()) return false;
    const unsigned char* const from = buffer.begin();
    const unsigned char* const end = buffer.end();
    for (const unsigned char* hit = from; (hit = findBytes(hit, end, framed)) != nullptr; ++hit) {
      if (!lines::startsLine(hit, from)) continue;
      // Skip to the line and read it the ordinary way.
      if (hit != from) buffer.skipPast(hit[-1] == kCarriageReturn ? hit - 1 : hit - 2);
      lastWasEmpty = false;
      dictionary.readRawLine();
      return true;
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
    const RawLine line = dictionary.readRawLine();
    lastWasEmpty = line.empty();
    if (equalsQuery(dictionary, line, stored)) return true;
  }
}

}  // namespace

bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status) {
  // Lines are compared in their stored form: the shift is one-to-one, so equal stored bytes
  // mean equal text, and only the query needs shifting.
  const std::string stored = encodeBytes(query);
  // The current line starts out as the query itself.
  bool currentIsEmpty = query.empty();
  const bool found = canBePartOfALine(stored) ? findInBuffer(dictionary, stored, currentIsEmpty)
                                              : findLineByLine(dictionary, stored, currentIsEmpty);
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
