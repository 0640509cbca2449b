#include <cstring>

#include "files/Error.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/HitFinder.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace {

constexpr unsigned char kLastBoundaryByte = 160;  // bytes from 0xA1 up are letters

bool isLetter(unsigned char stored) {
  return decodeByte(stored) > kLastBoundaryByte;
}

// A line as this search holds it. Lines are copied field by field, never as a whole: copying
// the file's line record as one block goes through memory and stalls the loop.
struct Line {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  bool overlong = false;

  void read(DictionaryFile& file) {
    const RawLine raw = file.readRawLine();
    data = raw.data;
    size = raw.size;
    overlong = raw.overlong;
  }
  bool empty() const { return size == 0 && !overlong; }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(data), overlong ? 0 : size};
  }
};

// The whole-word test on the first occurrence `hit` of the query in `line` (stored bytes).
bool isWholeWord(const Line& line, const unsigned char* hit, std::size_t querySize) {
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

// Whether the line holds the first-translation marker; it nearly always opens the line.
class MarkerTest {
 public:
  MarkerTest() {
    const std::string stored = encodeBytes("[m1]");
    std::memcpy(marker_, stored.data(), sizeof marker_);
  }
  bool in(const Line& line) const {
    if (line.size >= sizeof marker_ && std::memcmp(line.data, marker_, sizeof marker_) == 0)
      return true;
    return findBytes(line.data, line.data + line.size,
                     std::string_view(reinterpret_cast<const char*>(marker_), sizeof marker_)) !=
           nullptr;
  }

 private:
  unsigned char marker_[4] = {};
};

// The card's head-word. It is read straight from the file's buffer and copied only when the
// buffer may move while the card is still being read, which is rare.
class HeadWord {
 public:
  void read(DictionaryFile& file) {
    line_.read(file);
    copied_ = false;
  }
  // Call before every read or end-of-data test that could refill the buffer.
  void keepAcross(const DictionaryFile& file) {
    if (!copied_ && !file.nextLineInBuffer()) {
      copy_.assign(line_.view());
      copied_ = true;
    }
  }
  bool tooLong() const { return line_.overlong; }
  std::string_view view() const { return copied_ ? std::string_view(copy_) : line_.view(); }

 private:
  Line line_;
  std::string copy_;
  bool copied_ = false;
};

}  // namespace

bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status) {
  const std::string stored = encodeBytes(query);
  const bool searchable = canOccurInLine(stored);
  HitFinder queryHits(stored);
  const MarkerTest marker;
  HeadWord head;
  Line translation;
  std::string shown;
  bool found = false;

  while (!dictionary.eof()) {
    head.read(dictionary);
    head.keepAcross(dictionary);
    translation.read(dictionary);
    if (translation.overlong) throw Error(texts::kLineTooLong);
    if (!marker.in(translation)) continue;
    for (;;) {
      // Test before the end-of-data check, which may move the buffer; the outcome only counts
      // when the check lets the line through.
      bool passed = false;
      if (searchable) {
        const unsigned char* hit =
            queryHits.firstIn(dictionary, translation.data, translation.size, translation.overlong);
        if (hit && isWholeWord(translation, hit, stored.size())) {
          passed = true;
          if (head.tooLong()) throw Error(texts::kLineTooLong);
          shown = decodeBytes(head.view());
          shown += texts::kHeadwordSeparator;
          shown += cleanTranslationLine(decodeBytes(translation.view()));
        }
      }
      head.keepAcross(dictionary);
      if (dictionary.eof() || translation.empty()) break;
      if (translation.overlong) throw Error(texts::kLineTooLong);
      if (passed) {
        results.addLine(shown);
        found = true;
      }
      translation.read(dictionary);
    }
  }
  status.setStatus(texts::kStatusDone);
  if (!found) results.addLine(texts::kNotFound);
  results.addLine("");
  return found;
}

}  // namespace kardyl
