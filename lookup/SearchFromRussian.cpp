#include <cassert>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "files/LineEnds.h"
#include "files/LineRules.h"
#include "files/LookAhead.h"
#include "lookup/ByteSearch.h"
#include "lookup/Encoding.h"
#include "lookup/HitFinder.h"
#include "lookup/LongLine.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangePlan.h"
#include "lookup/RangeResults.h"
#include "lookup/RangeSearches.h"
#include "lookup/ShownLine.h"
#include "lookup/StoredQuery.h"
#include "lookup/Texts.h"
#include "lookup/WholeWord.h"

namespace kardyl {

namespace {

// A line as this search holds it. Lines are copied field by field, never as a whole: copying
// the file's line record as one block goes through memory and stalls the loop.
struct Line {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::uint64_t offset = 0;
  bool isLong = false;
#ifndef NDEBUG
  RawLine stamp;  // checks that the bytes are still in the buffer
#endif

  void read(DictionaryFile& file) {
    const RawLine raw = file.readRawLine();
    data = raw.data;
    size = raw.size;
    offset = raw.offset;
    isLong = raw.isLong();
#ifndef NDEBUG
    stamp = raw;
#endif
  }
  bool empty() const {
    return size == 0;
  }
  std::string_view view() const {
#ifndef NDEBUG
    assert(!isLong && stamp.fresh());
#endif
    return {reinterpret_cast<const char*>(data), size};
  }
  RawLine longLine() const {
    return RawLine{.size = size, .offset = offset};
  }
};

// The same test on a line too long for the buffer, read again from the file.
bool isWholeWordInLongLine(LongLine& line, std::string_view query) {
  const std::size_t hit = line.find(query);
  return hit != LongLine::npos && isWholeWordAt<StoredBytes>(line, hit, query.size());
}

// Whether the line holds the first-translation marker; it nearly always opens the line.
class MarkerTest {
 public:
  MarkerTest() : stored_(encodeBytes("[m1]")) {
    static_assert(sizeof opening_ == 4);
    std::memcpy(&opening_, stored_.data(), sizeof opening_);
  }
  bool in(const unsigned char* line, std::size_t size) const {
    // Compared as one word: a call per card to compare four bytes costs more than the test.
    std::uint32_t start = 0;
    if (size >= sizeof start) std::memcpy(&start, line, sizeof start);
    if (size >= sizeof start && start == opening_) return true;
    return findBytes(line, line + size, stored_) != nullptr;
  }
  bool in(const DictionaryFile& file, const Line& line) const {
    if (!line.isLong) return in(line.data, line.size);
    LongLine text(file, line.longLine());
    return text.find(stored_) != LongLine::npos;
  }

 private:
  std::string stored_;
  std::uint32_t opening_ = 0;  // the marker's four bytes as one word
};

// The card's head-word. It is read straight from the file's buffer and copied only when the
// buffer may move while the card is still being read, which is rare; a long one is known by its
// place in the file.
class HeadWord {
 public:
  void read(DictionaryFile& file) {
    line_.read(file);
    copied_ = false;
  }
  // Call before every read or end-of-data test that could refill the buffer.
  void keepAcross(const LookAhead& buffer) {
    if (!copied_ && !line_.isLong && !buffer.nextLineInBuffer()) {
      copy_.assign(line_.view());
      copied_ = true;
    }
  }
  HeldLine held() const {
    if (line_.isLong) return {{}, line_.longLine()};
    return {copied_ ? std::string_view(copy_) : line_.view(), {}};
  }

 private:
  Line line_;
  std::string copy_;
  bool copied_ = false;
};

// How the search of a range ended.
struct RangeEnd {
  bool found = false;
  // Where the search stopped, expecting a head-word there; kNoStop at the end of the data.
  std::uint64_t stoppedAt = kNoStop;
};

// Thrown to stop the search of a later range before the card whose lines no longer fit.
struct NoRoomForCard {};

class RussianSearch {
 public:
  // Searches from where `dictionary` reads next, a place where a head-word is expected, up to
  // the first such place at or after `stop`. A later range passes `held`, which takes its results
  // up to its room, and `cancel`, which says when they are no longer wanted.
  RussianSearch(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                std::uint64_t stop = kNoStop, RangeResults* held = nullptr,
                const CancelFlag* cancel = nullptr)
      : dictionary_(dictionary),
        buffer_(dictionary),
        stored_(encodeBytes(query)),
        searchable_(canBePartOfALine(stored_)),
        queryHits_(buffer_, searchable_ ? stored_ : std::string()),
        shown_(dictionary, results),
        stop_(stop),
        held_(held),
        cancel_(cancel) {}

  RangeEnd run() {
    try {
      while (!dictionary_.eof()) {
        const std::uint64_t next = dictionary_.nextLineOffset();
        if (next >= stop_ || cancelled()) return {found_, next};
        if (!wholeCardsInBuffer()) cardByLines();
      }
    } catch (const NoRoomForCard&) {
      held_->dropCardsFrom(cardStart_);
      return {held_->any(), cardStart_};
    }
    return {found_, kNoStop};
  }

 private:
  bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

  void list(const HeldLine& head, const HeldLine& translation) {
    if (held_ != nullptr) {
      // A line too long for the buffer is left to the search that goes on from this card.
      if (head.isLong() || translation.isLong() ||
          !held_->fits(head.bytes.size() + sizeof texts::kHeadwordSeparator +
                       translation.bytes.size()))
        throw NoRoomForCard{};
      held_->startCard(cardStart_);
    }
    shown_.addHit(head, translation);
    found_ = true;
  }

  bool passes(const Line& translation) {
    if (!searchable_) return false;
    if (translation.isLong) {
      LongLine text(dictionary_, translation.longLine());
      return isWholeWordInLongLine(text, stored_);
    }
    const unsigned char* hit = queryHits_.firstIn(translation.data, translation.size);
    return hit != nullptr &&
           isWholeWord<StoredBytes>(translation.data, translation.size, hit, stored_.size());
  }

  // One pass of the card loop, reading line by line through the file.
  void cardByLines() {
    cardStart_ = dictionary_.nextLineOffset();
    head_.read(dictionary_);
    head_.keepAcross(buffer_);
    Line translation;
    translation.read(dictionary_);
    if (!marker_.in(dictionary_, translation)) return;
    for (;;) {
      // Test before the end-of-data check, which may move the buffer: a line that passes is
      // kept until the check lets it through.
      const bool passed = passes(translation);
      if (passed && !translation.isLong) passedCopy_.assign(translation.view());
      head_.keepAcross(buffer_);
      if (dictionary_.eof() || translation.empty()) return;
      if (passed)
        list(head_.held(),
             translation.isLong ? HeldLine{{}, translation.longLine()} : HeldLine{passedCopy_, {}});
      // Lines before the next occurrence of the query would all fail the test: only an empty
      // line, which ends the card, matters among them.
      buffer_.skipFilledLinesBefore(queryHits_.nextFrom(buffer_.begin()));
      head_.keepAcross(buffer_);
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
      if (buffer_.empty()) return any;
      const unsigned char* const from = buffer_.begin();
      const unsigned char* const bufferEnd = buffer_.end();
      const auto left = static_cast<std::size_t>(bufferEnd - from);
      end_ = left > kStretchBytes ? from + kStretchBytes : bufferEnd;
      const unsigned char* const done = wholeCardsInStretch(from);
      if (done != nullptr) buffer_.skipPast(done);
      // At the range's end the caller sees the stop before anything else.
      if (stopReached_) return true;
      if (done == nullptr) return any;
      any = true;
      if (cancelled()) return true;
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
    // Where in the stretch the range ends, if it does.
    const std::uint64_t fromOffset = buffer_.offsetOf(from);
    const std::size_t stop =
        stop_ <= fromOffset
            ? 0
            : static_cast<std::size_t>(std::min<std::uint64_t>(stop_ - fromOffset, size));
    const auto lineEnd = [&](std::size_t at) { return nextLineEnd(crBits, size, at); };
    // Where the query occurs next; nothing past the buffer when it cannot occur in a line.
    const unsigned char* nextQuery = searchable_ ? queryHits_.nextFrom(from) : buffer_.end();
    std::size_t done = size;    // the line end of the last line dealt with
    std::size_t emptyNext = 0;  // the first empty line not yet passed
    std::size_t headFrom = 0;   // where the line end of the expected head-word is looked for
    for (;;) {
      const std::size_t headEnd = lineEnd(headFrom);
      if (headEnd == size) break;
      const std::size_t head = headFrom == 0 ? 0 : lineAfter(headFrom - 1);
      if (head >= stop) {
        stopReached_ = true;
        break;
      }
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
        cardStart_ = fromOffset + head;
        listCard(head, headEnd, first, cardEnd);
        nextQuery = queryHits_.nextFrom(from + cardEnd);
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
    return static_cast<std::size_t>(lines::lineAfter(stretch_ + end, end_) - stretch_);
  }

  // Tests the translation lines from `first` up to the empty line at `cardEnd` that hold the
  // query: none of the card's lines is the last line of the data, none is empty.
  void listCard(std::size_t head, std::size_t headEnd, std::size_t first, std::size_t cardEnd) {
    const std::string_view headWord(reinterpret_cast<const char*>(stretch_ + head), headEnd - head);
    const unsigned char* const cardStop = stretch_ + cardEnd;
    for (std::size_t line = first;;) {
      // The first occurrence from this line on is the first one of the line that holds it.
      const unsigned char* const hit = queryHits_.nextFrom(stretch_ + line);
      if (hit >= cardStop) return;
      std::size_t end = lineEnd(line);
      while (stretch_ + end < hit) {
        line = lineAfter(end);
        end = lineEnd(line);
      }
      // An occurrence that starts with the LF of a line end belongs to no line.
      if (hit < stretch_ + line) continue;
      const unsigned char* const translation = stretch_ + line;
      if (isWholeWord<StoredBytes>(translation, end - line, hit, stored_.size()))
        list({headWord, {}}, {{reinterpret_cast<const char*>(translation), end - line}, {}});
      line = lineAfter(end);
    }
  }

  DictionaryFile& dictionary_;
  LookAhead buffer_;
  const std::string stored_;
  const bool searchable_;
  HitFinder queryHits_;
  const MarkerTest marker_;
  ShownLines shown_;
  HeadWord head_;
  std::string passedCopy_;
  bool found_ = false;
  const std::uint64_t stop_;
  RangeResults* const held_;
  const CancelFlag* const cancel_;
  std::uint64_t cardStart_ = 0;  // where the card being read starts in the file
  bool stopReached_ = false;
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

// The search of a large dictionary cut into ranges that start where a card is expected. The
// first range is searched here, straight into `results`; the later ones at the same time, each
// into a list of its own. A range's lines are taken once the search before it has stopped exactly
// where the range starts, so that both read the cards from there alike; otherwise, or where a
// range ran out of room, the search goes on here from where it stopped. A range no other thread
// has taken up yet when its turn comes is searched here too, straight into `results`.
bool searchInRanges(DictionaryFile& dictionary, std::string_view query, ResultsList& results) {
  const std::vector<std::uint64_t> starts = rangeStarts(dictionary, RangeStart::AfterEmptyLine);
  if (starts.empty()) return RussianSearch(dictionary, query, results).run().found;
  const RangeCrew crew = rangeCrew(starts.size());
  // The lists of the ranges searched at one time, reused from range to range.
  std::vector<RangeResults> lists;
  lists.reserve(crew.ahead);
  for (std::size_t i = 0; i < crew.ahead; ++i) lists.emplace_back(crew.room.bytes, crew.room.lines);
  RangeSearches<RangeEnd> later(
      dictionary, starts, crew.threads, crew.ahead,
      [&](DictionaryFile& file, std::size_t k, const CancelFlag& cancel) {
        RangeResults& held = lists[k % lists.size()];
        held.clear();
        return RussianSearch(file, query, held, rangeStop(starts, k), &held, &cancel).run();
      });
  RangeEnd end = RussianSearch(dictionary, query, results, starts[0]).run();
  bool found = end.found;
  // Whether `end` is where the search here stopped, rather than that of a later range.
  bool endHere = true;
  const auto goOnHere = [&](std::uint64_t stop) {
    if (!endHere) dictionary.startAt(end.stoppedAt);
    end = RussianSearch(dictionary, query, results, stop).run();
    found = found || end.found;
    endHere = true;
  };
  for (std::size_t k = 0; k < starts.size() && end.stoppedAt != kNoStop; ++k) {
    const std::uint64_t stop = rangeStop(starts, k);
    if (later.claimHere(k) || end.stoppedAt != starts[k]) {
      // No one has searched this range; or, out of step, its lines are not the ones to show.
      later.cancel(k);
      goOnHere(stop);
      later.taken(k);
      continue;
    }
    const auto& range = later.wait(k);
    if (dictionary.fileSize() < range.readEnd) {
      // Cut short since the range was read: read it again here, as it now is.
      goOnHere(stop);
      later.taken(k);
      continue;
    }
    const RangeResults& held = lists[k % lists.size()];
    held.passTo(results);
    found = found || held.any();
    if (range.error) std::rethrow_exception(range.error);
    end = range.outcome;
    endHere = false;
    later.taken(k);
    // Out of room at a card before its end: go on from that card here.
    if (end.stoppedAt < stop) goOnHere(stop);
  }
  return found;
}

}  // namespace

bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status) {
  const bool found = searchInRanges(dictionary, query, results);
  status.setStatus(texts::kStatusDone);
  if (!found) results.addLine(texts::kNotFound);
  results.addLine("");
  return found;
}

}  // namespace kardyl
