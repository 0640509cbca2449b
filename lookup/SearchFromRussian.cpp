#include <cstdint>
#include <cstring>
#include <memory>

#include "files/Error.h"
#include "files/LineEnds.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/HitFinder.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace {

constexpr unsigned char kLastBoundaryByte = 160;  // bytes from 0xA1 up are letters
constexpr unsigned char kLineFeed = 0x0A;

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
  bool in(const unsigned char* line, std::size_t size) const {
    if (size >= sizeof marker_ && std::memcmp(line, marker_, sizeof marker_) == 0) return true;
    const std::string_view marker(reinterpret_cast<const char*>(marker_), sizeof marker_);
    return findBytes(line, line + size, marker) != nullptr;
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

class RussianSearch {
 public:
  RussianSearch(DictionaryFile& dictionary, std::string_view query, ResultsList& results)
      : dictionary_(dictionary),
        stored_(encodeBytes(query)),
        searchable_(canOccurInLine(stored_)),
        queryHits_(searchable_ ? stored_ : std::string()),
        results_(results) {}

  bool run() {
    while (!dictionary_.eof()) {
      if (!wholeCardsInBuffer()) cardByLines();
    }
    return found_;
  }

 private:
  // The line shown for a translation line that passed the test, built in reused strings: a
  // common word can be listed tens of thousands of times.
  void list(std::string_view head, std::string_view translation) {
    decodeInto(shown_, head);
    shown_ += texts::kHeadwordSeparator;
    decodeInto(decoded_, translation);
    shown_ += cleanTranslationLine(decoded_);
    results_.addLine(shown_);
    found_ = true;
  }
  static void decodeInto(std::string& out, std::string_view stored) {
    out.resize(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
      out[i] = static_cast<char>(decodeByte(static_cast<unsigned char>(stored[i])));
  }

  bool passes(const Line& translation, const unsigned char* hit) const {
    return hit != nullptr && isWholeWord(translation, hit, stored_.size());
  }

  // One pass of the card loop, reading line by line through the file.
  void cardByLines() {
    head_.read(dictionary_);
    head_.keepAcross(dictionary_);
    Line translation;
    translation.read(dictionary_);
    if (translation.overlong) throw Error(texts::kLineTooLong);
    if (!marker_.in(translation.data, translation.size)) return;
    for (;;) {
      // Test before the end-of-data check, which may move the buffer; the outcome only counts
      // when the check lets the line through.
      bool passed = false;
      if (searchable_) {
        passed = passes(translation, queryHits_.firstIn(dictionary_, translation.data,
                                                        translation.size, translation.overlong));
        if (passed) {
          if (head_.tooLong()) throw Error(texts::kLineTooLong);
          decodeInto(shown_, head_.view());
          shown_ += texts::kHeadwordSeparator;
          decodeInto(decoded_, translation.view());
          shown_ += cleanTranslationLine(decoded_);
        }
      }
      head_.keepAcross(dictionary_);
      if (dictionary_.eof() || translation.empty()) return;
      if (translation.overlong) throw Error(texts::kLineTooLong);
      if (passed) {
        results_.addLine(shown_);
        found_ = true;
      }
      // Lines before the next occurrence of the query would all fail the test: only an empty
      // line, which ends the card, matters among them.
      dictionary_.skipFilledLinesBefore(queryHits_.nextFrom(dictionary_, dictionary_.lookAhead()));
      head_.keepAcross(dictionary_);
      translation.read(dictionary_);
    }
  }

  // The same card loop over the cards that lie whole in the file's buffer, without reading
  // them line by line: the line ends of a stretch of the buffer are listed 64 bytes at a time,
  // and per card only its head-word, its first translation line and the empty line that ends it
  // are looked at; its lines are gone through one by one only when the query occurs among them.
  // False when not even one card lies whole in the buffer.
  bool wholeCardsInBuffer() {
    bool any = false;
    for (;;) {
      const unsigned char* const from = dictionary_.lookAhead();
      const unsigned char* const bufferEnd = dictionary_.bufferEnd();
      const auto left = static_cast<std::size_t>(bufferEnd - from);
      end_ = left > kStretchBytes ? from + kStretchBytes : bufferEnd;
      const unsigned char* const done = wholeCardsInStretch(from);
      if (done == nullptr) return any;
      dictionary_.skipPast(done);
      any = true;
    }
  }

  // Deals with the whole cards of the stretch from `from` (a line start where a card is expected)
  // to end_. Returns the line end of the last line dealt with, or nullptr when there is none.
  const unsigned char* wholeCardsInStretch(const unsigned char* from) {
    stretch_ = from;
    size_ = static_cast<std::size_t>(end_ - from);
    index_ = {crBits_.get(), emptyEnds_.get(), 0};
    indexLineEnds(from, end_, index_);
    // Kept in locals: the loop below runs once per card and is worth keeping in registers.
    const std::uint64_t* const crBits = index_.crBits;
    const std::uint32_t* const empty = index_.empty;
    const std::size_t emptyCount = index_.emptyCount;
    const std::size_t size = size_;
    const auto lineEnd = [&](std::size_t at) { return nextLineEnd(crBits, size, at); };
    // Where the query occurs next; nothing past the buffer when it cannot occur in a line.
    const unsigned char* nextQuery =
        searchable_ ? queryHits_.nextFrom(dictionary_, from) : dictionary_.bufferEnd();
    std::size_t done = size;    // the line end of the last line dealt with
    std::size_t emptyNext = 0;  // the first empty line not yet passed
    std::size_t headFrom = 0;   // where the line end of the expected head-word is looked for
    for (;;) {
      const std::size_t headEnd = lineEnd(headFrom);
      if (headEnd == size) break;
      const std::size_t firstEnd = lineEnd(headEnd + 1);
      if (firstEnd == size) break;
      const std::size_t first = lineAfter(headEnd);
      if (!marker_.in(from + first, firstEnd - first)) {
        // Not a card: both lines are dropped and the next one is taken as a head-word.
        done = firstEnd;
        headFrom = firstEnd + 1;
        continue;
      }
      // The card's translation lines run up to its first empty line; the line after that
      // empty line must be there to tell that none of them is the last line of the data.
      while (emptyNext < emptyCount && empty[emptyNext] <= firstEnd) ++emptyNext;
      if (emptyNext == emptyCount) break;
      const std::size_t cardEnd = empty[emptyNext++];
      if (nextQuery < from + cardEnd) {
        const std::size_t head = headFrom == 0 ? 0 : lineAfter(headFrom - 1);
        listCard(head, headEnd, first, cardEnd);
        nextQuery = queryHits_.nextFrom(dictionary_, from + cardEnd);
      }
      done = cardEnd;
      headFrom = cardEnd + 1;
    }
    return done == size ? nullptr : from + done;
  }

  // Offsets in the stretch. A line's own line end is the first CR from the byte after the line
  // end before on, whether that byte is an LF that goes with the line end or not, so looking for
  // it need not wait for that byte to be read.
  std::size_t lineEnd(std::size_t from) const { return nextLineEnd(index_.crBits, size_, from); }
  // The start of the line after the line end `end`, which is not the last byte of the stretch.
  std::size_t lineAfter(std::size_t end) const {
    return end + 1 + (stretch_[end + 1] == kLineFeed);
  }

  // Tests the translation lines from `first` up to the empty line at `cardEnd` that hold the
  // query: none of the card's lines is the last line of the data, none is empty.
  void listCard(std::size_t head, std::size_t headEnd, std::size_t first, std::size_t cardEnd) {
    const std::string_view headWord(reinterpret_cast<const char*>(stretch_ + head), headEnd - head);
    const unsigned char* const cardStop = stretch_ + cardEnd;
    for (std::size_t line = first;;) {
      // The first occurrence from this line on is the first one of the line that holds it.
      const unsigned char* const hit = queryHits_.nextFrom(dictionary_, stretch_ + line);
      if (hit >= cardStop) return;
      std::size_t end = lineEnd(line);
      while (stretch_ + end < hit) {
        line = lineAfter(end);
        end = lineEnd(line);
      }
      // An occurrence that starts with the LF of a line end belongs to no line.
      if (hit < stretch_ + line) continue;
      const Line translation{stretch_ + line, end - line, false};
      if (isWholeWord(translation, hit, stored_.size())) list(headWord, translation.view());
      line = lineAfter(end);
    }
  }

  DictionaryFile& dictionary_;
  const std::string stored_;
  const bool searchable_;
  HitFinder queryHits_;
  const MarkerTest marker_;
  ResultsList& results_;
  HeadWord head_;
  std::string shown_;
  std::string decoded_;
  bool found_ = false;
  // The stretch of the buffer being gone through card by card: where it starts and ends, its
  // line ends, and room for them.
  static constexpr std::size_t kStretchBytes = std::size_t{32} << 10;
  const unsigned char* stretch_ = nullptr;
  const unsigned char* end_ = nullptr;
  std::size_t size_ = 0;
  LineEndIndex index_{};
  const std::unique_ptr<std::uint64_t[]> crBits_{new std::uint64_t[lineEndBitWords(kStretchBytes)]};
  const std::unique_ptr<std::uint32_t[]> emptyEnds_{
      new std::uint32_t[emptyLineRoom(kStretchBytes)]};
};

}  // namespace

bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status) {
  const bool found = RussianSearch(dictionary, query, results).run();
  status.setStatus(texts::kStatusDone);
  if (!found) results.addLine(texts::kNotFound);
  results.addLine("");
  return found;
}

}  // namespace kardyl
