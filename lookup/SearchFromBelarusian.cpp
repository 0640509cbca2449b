#include <cstring>

#include "files/Error.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;

// Whether `p` starts a line, given that `from` does and p > from: a line starts right after a CR,
// or after a CR and one LF, which belongs to that line end.
bool startsLine(const unsigned char* p, const unsigned char* from) {
  if (p == from) return true;
  if (p[-1] == kCarriageReturn) return *p != kLineFeed;
  return p[-1] == kLineFeed && p - 1 > from && p[-2] == kCarriageReturn;
}

// Whether the line that ends at the CR `lineEnd` is empty, given that `from` starts a line.
bool endsEmptyLine(const unsigned char* lineEnd, const unsigned char* from) {
  if (lineEnd == from) return true;
  if (lineEnd[-1] == kCarriageReturn) return true;
  return lineEnd[-1] == kLineFeed && lineEnd - 1 > from && lineEnd[-2] == kCarriageReturn;
}

// Reads lines one by one until one equals `stored`; false at the end of data. `lastWasEmpty`
// follows the emptiness of the last line read.
bool findLineByLine(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty) {
  for (;;) {
    if (dictionary.eof()) return false;
    const RawLine line = dictionary.readRawLine();
    lastWasEmpty = line.empty();
    if (!line.overlong && line.size == stored.size() &&
        std::memcmp(line.data, stored.data(), stored.size()) == 0)
      return true;
  }
}

// The same, without reading line by line: the query followed by a line end is searched for in
// all of the buffer at once, and lines that cannot hold it are skipped in one step. Only for a
// query that no line end or 0x1A can be part of, so that each hit is one whole line at most.
bool findInBuffer(DictionaryFile& dictionary, const std::string& stored, bool& lastWasEmpty) {
  const std::string framed = stored + static_cast<char>(kCarriageReturn);
  for (;;) {
    if (dictionary.eof()) return false;
    const unsigned char* const from = dictionary.lookAhead();
    const unsigned char* const end = dictionary.bufferEnd();
    for (const unsigned char* hit = from; (hit = findBytes(hit, end, framed)) != nullptr; ++hit) {
      if (!startsLine(hit, from)) continue;
      // Skip to the line and read it the ordinary way.
      if (hit != from) dictionary.skipPast(hit[-1] == kCarriageReturn ? hit - 1 : hit - 2);
      lastWasEmpty = false;
      dictionary.readRawLine();
      return true;
    }
    const void* last = memrchr(from, kCarriageReturn, static_cast<std::size_t>(end - from));
    if (last) {
      // Every whole line up to the last line end in the buffer differs from the query.
      const auto* lineEnd = static_cast<const unsigned char*>(last);
      lastWasEmpty = endsEmptyLine(lineEnd, from);
      dictionary.skipPast(lineEnd);
      continue;
    }
    // The rest of the buffer is part of one line: the file reads it whole (or as too long), and
    // at the end of the data it is the last line, which has no line end to search for.
    const RawLine line = dictionary.readRawLine();
    lastWasEmpty = line.empty();
    if (!line.overlong && line.size == stored.size() &&
        std::memcmp(line.data, stored.data(), stored.size()) == 0)
      return true;
  }
}

bool canUseBuffer(std::string_view stored) {
  return !stored.empty() && stored.find('\r') == std::string_view::npos &&
         stored.find('\x1A') == std::string_view::npos;
}

}  // namespace

bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status) {
  // Lines are compared in their stored form: the shift is one-to-one, so equal stored bytes
  // mean equal text, and only the query needs shifting.
  const std::string stored = encodeBytes(query);
  // The current line starts out as the query itself.
  bool currentIsEmpty = query.empty();
  const bool found = canUseBuffer(stored) ? findInBuffer(dictionary, stored, currentIsEmpty)
                                          : findLineByLine(dictionary, stored, currentIsEmpty);
  if (!found) {
    if (currentIsEmpty) results.addLine(texts::kNotFound);
    status.setStatus(texts::kStatusDone);
    return false;
  }
  for (;;) {
    const RawLine translation = dictionary.readRawLine();
    if (translation.empty()) {
      status.setStatus(texts::kStatusDone);
      results.addLine("");
      return true;
    }
    if (translation.overlong) throw Error(texts::kLineTooLong);
    results.addLine(cleanTranslationLine(decodeBytes(translation.view())));
  }
}

}  // namespace kardyl
