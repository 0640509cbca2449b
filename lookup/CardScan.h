#pragma once
// How the search from Russian goes through the cards of a range, whatever its rule: line by line
// where cards cross the end of the file's buffer or lines are too long for it, and elsewhere over
// the cards that lie whole in the buffer, looking only at the head-word, the first translation
// line and the empty line of each card, and at the lines of the cards the query occurs in. The
// rule (a Rule, see lookup/SearchFromRussian.cpp) says which cards count and which lines answer:
//   const std::string& pattern() const;     the stored query; empty when no line can hold it
//   bool opensCard(const unsigned char* line, std::size_t size) const;  of a first line
//   bool opensCard(LongLine& line) const;
//   bool answersAt(const unsigned char* line, std::size_t size, const unsigned char* hit) const;
//   bool answersAt(LongLine& line, std::size_t hit) const;   at the query's first place
// CardRanges drives the same through the ranges of a large file (lookup/RangeDriver.h).
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/LineEnds.h"
#include "files/LineRules.h"
#include "files/LookAhead.h"
#include "lookup/DictionaryLine.h"
#include "lookup/HitFinder.h"
#include "lookup/LongLine.h"
#include "lookup/RangePlan.h"
#include "lookup/RangeResults.h"
#include "lookup/RangeSearches.h"
#include "lookup/ShownLines.h"
#include "lookup/Texts.h"

namespace kardyl {

namespace cardscan {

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

}  // namespace cardscan

template <class Rule>
class CardScan {
 public:
  // Searches from where `dictionary` reads next, a place where a head-word is expected, up to
  // the first such place at or after `stop`. A later range passes `held`, which takes its results
  // up to its room, and `cancel`, which says when they are no longer wanted.
  CardScan(const Rule& rule, DictionaryFile& dictionary, ResultsList& results,
           std::uint64_t stop = kNoStop, RangeResults* held = nullptr,
           const CancelFlag* cancel = nullptr)
      : rule_(rule),
        dictionary_(dictionary),
        buffer_(dictionary),
        queryHits_(buffer_, rule.pattern()),
        shown_(dictionary, results),
        stop_(stop),
        held_(held),
        cancel_(cancel) {}

  cardscan::RangeEnd run() {
    try {
      while (!dictionary_.eof()) {
        const std::uint64_t next = dictionary_.nextLineOffset();
        if (next >= stop_ || cancelled()) return {found_, next};
        if (!wholeCardsInBuffer()) cardByLines();
      }
    } catch (const cardscan::NoRoomForCard&) {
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
        throw cardscan::NoRoomForCard{};
      held_->startCard(cardStart_);
    }
    shown_.addHit(head, translation);
    found_ = true;
  }

  bool opensCard(const cardscan::Line& first) const {
    if (!first.isLong) return rule_.opensCard(first.data, first.size);
    LongLine text(dictionary_, first.longLine());
    return rule_.opensCard(text);
  }

  // Whether the translation line answers, tested at the first place the query stands in it.
  bool passes(const cardscan::Line& translation) {
    if (queryHits_.pattern().empty()) return false;
    if (translation.isLong) {
      LongLine text(dictionary_, translation.longLine());
      const std::size_t hit = text.find(queryHits_.pattern());
      return hit != LongLine::npos && rule_.answersAt(text, hit);
    }
    const unsigned char* hit = queryHits_.firstIn(translation.data, translation.size);
    return hit != nullptr && rule_.answersAt(translation.data, translation.size, hit);
  }

  // One pass of the card loop, reading line by line through the file.
  void cardByLines() {
    cardStart_ = dictionary_.nextLineOffset();
    head_.read(dictionary_);
    head_.keepAcross(buffer_);
    cardscan::Line translation;
    translation.read(dictionary_);
    if (!opensCard(translation)) return;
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
    const unsigned char* nextQuery = queryHits_.nextFrom(from);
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
      if (!rule_.opensCard(from + first, firstEnd - first)) {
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
      if (rule_.answersAt(translation, end - line, hit))
        list({headWord, {}}, {{reinterpret_cast<const char*>(translation), end - line}, {}});
      line = lineAfter(end);
    }
  }

  const Rule rule_;  // a copy, so that its tests inline with the loops above
  DictionaryFile& dictionary_;
  LookAhead buffer_;
  HitFinder queryHits_;
  ShownLines shown_;
  cardscan::HeadWord head_;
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

// The cards of a dictionary through the range driver: the first range and those searched here
// go straight into the results; a later range into a list of its own, passed on when merged.
template <class Rule>
class CardRanges {
 public:
  using Outcome = cardscan::RangeEnd;

  CardRanges(Rule rule, DictionaryFile& dictionary, ResultsList& results)
      : rule_(std::move(rule)), dictionary_(dictionary), results_(results) {}

  bool found() const { return found_; }

  // The lists of the ranges searched at one time, reused from range to range.
  void plan(const RangeCrew& crew) {
    lists_.reserve(crew.ahead);
    for (std::size_t i = 0; i < crew.ahead; ++i)
      lists_.emplace_back(crew.room.bytes, crew.room.lines);
  }
  void first(std::uint64_t stop) { here(0, stop); }
  void here(std::uint64_t, std::uint64_t stop) {
    if (!endHere_) dictionary_.startAt(end_.stoppedAt);
    end_ = CardScan<Rule>(rule_, dictionary_, results_, stop).run();
    found_ = found_ || end_.found;
    endHere_ = true;
  }
  // In step, the search here stopped at the range's start: it goes on from there.
  void again(std::uint64_t start, std::uint64_t stop) { here(start, stop); }
  Outcome later(DictionaryFile& file, std::size_t k, std::uint64_t, std::uint64_t stop,
                const CancelFlag& cancel) {
    RangeResults& held = lists_[k % lists_.size()];
    held.clear();
    return CardScan<Rule>(rule_, file, held, stop, &held, &cancel).run();
  }
  bool inStep(std::uint64_t start) const { return end_.stoppedAt == start; }
  bool merge(std::size_t k, const Outcome& outcome, std::uint64_t stop) {
    const RangeResults& held = lists_[k % lists_.size()];
    held.passTo(results_);
    found_ = found_ || held.any();
    end_ = outcome;
    endHere_ = false;
    return end_.stoppedAt < stop;
  }
  bool goesOn() const { return end_.stoppedAt != kNoStop; }

 private:
  const Rule rule_;
  DictionaryFile& dictionary_;
  ResultsList& results_;
  std::vector<RangeResults> lists_;
  cardscan::RangeEnd end_;
  bool endHere_ = true;  // end_ is where the search here stopped, not a later range's
  bool found_ = false;
};

}  // namespace kardyl
