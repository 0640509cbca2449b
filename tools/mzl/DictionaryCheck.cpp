#include "tools/mzl/DictionaryCheck.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "files/Cp1251.h"
#include "files/LineRules.h"
#include "lookup/DictionaryLine.h"
#include "lookup/Encoding.h"
#include "lookup/LongLine.h"
#include "tools/mzl/EndMarker.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

// A translation line this short has nothing left once its framing is dropped.
constexpr std::size_t kFramingBytes = 11;

// The head-words met so far, as 64-bit hashes (a false match is vanishingly unlikely) with the
// line of their first card, in a flat table that grows up to a fixed size: a file of any number
// of cards is checked in bounded memory.
class HeadWordTable {
 public:
  static constexpr std::size_t kMostRemembered = std::size_t{1} << 22;

  // The line of the first card of a head-word with this hash; nothing when there is none, and
  // then `line` is remembered for it, while there is room.
  std::optional<std::size_t> firstLine(std::uint64_t hash, std::size_t line) {
    if (slots_.empty()) slots_.resize(1024);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.line == 0) {
        if (full()) return std::nullopt;
        slot = {hash, line};
        if (++count_ * 2 > slots_.size() && slots_.size() < 2 * kMostRemembered) grow();
        return std::nullopt;
      }
      if (slot.hash == hash) return slot.line;
    }
  }
  bool full() const noexcept { return count_ >= kMostRemembered; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t line = 0;  // 0: free
  };

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.line == 0) continue;
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].line != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// A head-word as shown in a message; a runaway one (an LF-only file is one line) is shortened.
std::string quoted(const std::string& plain) {
  constexpr std::size_t kShown = 40;
  const bool shortened = plain.size() > kShown;
  // Appended rather than "'" + ...: g++ 12 at -O3 takes that for an overlapping copy (-Wrestrict).
  std::string text(1, '\'');
  text += cp1251ToUtf8(shortened ? plain.substr(0, kShown) : plain);
  text += shortened ? "...'" : "'";
  return text;
}

std::string hexByte(unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[byte >> 4], kHex[byte & 15]};
}

// The stored bytes that decode to CR and LF.
const std::string kStoredLineEnds = {static_cast<char>(encodeByte(lines::kCarriageReturn)),
                                     static_cast<char>(encodeByte(lines::kLineFeed))};
const std::string kStoredMarker = encodeBytes("[m1]");

// The decoded start of a long line, enough to quote it.
std::string decodedStart(const DictionaryFile& file, const RawLine& raw) {
  unsigned char start[64];
  return decodeBytes(std::string_view(reinterpret_cast<const char*>(start),
                                      file.readBack(raw, 0, start, sizeof start)));
}

bool holdsFirstMarker(const std::string& plain) {
  return plain.find("[m1]") != std::string::npos;
}

class CardChecker {
 public:
  explicit CardChecker(const std::function<void(const Finding&)>& report) : report_(report) {}

  void line(const DictionaryFile& file, const RawLine& raw) {
    ++number_;
    // A long line is not held: its bytes are looked at in pieces, and only its start is kept
    // for messages.
    const std::string plain = raw.isLong() ? decodedStart(file, raw) : decodeBytes(raw.view());
    settlePendingTranslation(plain, raw.isLong());
    bool loneLineFeed = false;
    std::size_t column = 0;
    std::size_t decodedLineEnd =
        std::string::npos;  // column of the first byte decoding to CR or LF
    unsigned char decodedByte = 0;
    file.forEachPiece(raw, [&](std::string_view stored) {
      loneLineFeed = loneLineFeed ||
                     stored.find(static_cast<char>(lines::kLineFeed)) != std::string_view::npos;
      if (decodedLineEnd == std::string::npos) {
        const std::size_t at = stored.find_first_of(kStoredLineEnds);
        if (at != std::string_view::npos) {
          decodedLineEnd = column + at;
          decodedByte = decodeByte(static_cast<unsigned char>(stored[at]));
        }
      }
      column += stored.size();
    });
    if (loneLineFeed)
      say(number_, "lone LF inside the line: only CR LF ends a line (LF-only line ends?)");
    // Bytes that decode to a line end: 'mzl decode' cannot write such a line as text.
    if (decodedLineEnd != std::string::npos)
      say(number_, std::string(decodedByte == lines::kCarriageReturn ? "CR" : "LF") +
                       " at column " + std::to_string(decodedLineEnd + 1) +
                       " once decoded (stored byte 0x" + hexByte(encodeByte(decodedByte)) +
                       "): 'mzl decode' cannot write the line as text");
    const bool empty = raw.empty();
    switch (state_) {
      case State::HeadWord:
        if (empty) {
          say(number_,
              number_ == 1 ? "empty line at the start of the file" : "second empty line in a row");
        } else {
          startCard(number_, plain, raw.isLong());
        }
        break;
      case State::FirstTranslation:
        if (empty) {
          say(headLine_, "card " + quoted(head_) + " has no translation lines");
          state_ = State::HeadWord;
          break;
        }
        if (!(raw.isLong() ? LongLine(file, raw).find(kStoredMarker) != LongLine::npos
                           : holdsFirstMarker(plain)))
          say(number_, "first translation line has no [m1]: searches from Russian skip the card");
        holdPending(plain, raw, true);
        state_ = State::Translation;
        break;
      case State::Translation:
        if (empty) {
          state_ = State::HeadWord;
        } else {
          holdPending(plain, raw, false);
        }
        break;
    }
  }

  void finish() {
    settlePendingTranslation({}, false);
    if (state_ == State::FirstTranslation)
      say(headLine_, "card " + quoted(head_) + " has no translation lines");
    if (state_ != State::HeadWord) say(number_, "no final empty line: the last card is not ended");
  }

  CheckedSize size() const { return {number_, cards_}; }

 private:
  enum class State { HeadWord, FirstTranslation, Translation };

  void say(std::size_t line, std::string text) { report_(Finding{line, std::move(text)}); }

  void startCard(std::size_t line, const std::string& plain, bool isLong) {
    ++cards_;
    // A second card right after the first of its head-word is read only by the search from
    // Russian: a dictionary keeps what only that search needs there, such as inflected forms.
    const bool secondCard = cards_ > 1 && plain == head_;
    headLine_ = line;
    head_ = plain;
    state_ = State::FirstTranslation;
    if (isLong) return;
    if (plain.find(' ') != std::string::npos)
      say(line, "head-word " + quoted(plain) + " holds a space: queries lose their spaces");
    if (cp1251Lower(plain) != plain)
      say(line, "head-word " + quoted(plain) + " has capital letters: queries are lower case");
    // While the head-words come in byte order, as in every dictionary mzl makes, a repeat can
    // only follow its own card; the others are found among the head-words remembered.
    if (!lastHead_.empty() && plain < lastHead_) inOrder_ = false;
    lastHead_ = plain;
    if (const auto first = headWords_.firstLine(std::hash<std::string>{}(plain), line)) {
      if (!secondCard)
        say(line, "head-word " + quoted(plain) + " already heads the card at line " +
                      std::to_string(*first) + ": this card is never shown");
    } else if (headWords_.full() && !inOrder_ && !toldUnlooked_) {
      toldUnlooked_ = true;
      say(line, "more than " + std::to_string(HeadWordTable::kMostRemembered) +
                    " head-words, not in order: repeats of the head-words from here on are not "
                    "looked for");
    }
  }

  // A translation line is judged once the next line is known: a later line of a card that holds
  // no tag and is followed by a line with "[m1]" is a head-word whose empty line is missing.
  void holdPending(const std::string& plain, const RawLine& raw, bool first) {
    pending_ = true;
    pendingIsFirst_ = first;
    pendingIsLong_ = raw.isLong();
    pendingLine_ = number_;
    pendingSize_ = raw.size;
    pendingText_ = plain;
  }

  void settlePendingTranslation(const std::string& next, bool nextIsLong) {
    if (!pending_) return;
    pending_ = false;
    if (!pendingIsFirst_ && !pendingIsLong_ && !nextIsLong && holdsFirstMarker(next) &&
        pendingText_.find('[') == std::string::npos && pendingSize_ > 0) {
      say(pendingLine_, "no empty line before head-word " + quoted(pendingText_) +
                            ": it is read as a line of the card above");
      startCard(pendingLine_, pendingText_, false);
      return;
    }
    if (pendingSize_ <= kFramingBytes)
      say(pendingLine_, "translation line of " + std::to_string(pendingSize_) +
                            " bytes shows as an empty line (11 bytes or fewer)");
  }

  const std::function<void(const Finding&)>& report_;
  State state_ = State::HeadWord;
  std::size_t number_ = 0;
  std::size_t headLine_ = 0;
  std::size_t cards_ = 0;
  std::string head_;
  bool pending_ = false;
  bool pendingIsFirst_ = false;
  bool pendingIsLong_ = false;
  std::size_t pendingLine_ = 0;
  std::size_t pendingSize_ = 0;
  std::string pendingText_;
  HeadWordTable headWords_;
  std::string lastHead_;
  bool inOrder_ = true;
  bool toldUnlooked_ = false;
};

}  // namespace

CheckedSize checkDictionary(const std::string& path,
                            const std::function<void(const Finding&)>& report) {
  CardChecker checker(report);
  DictionaryFile file;
  try {
    file.assign(path);
    file.reset();
    while (!file.eof()) checker.line(file, file.readRawLine());
  } catch (const kardyl::InOutError& e) {
    throw fileFailure(path, e);
  }
  checker.finish();
  if (const auto marker = findEndMarker(path))
    report(Finding{marker->line, "byte 0x1A at column " + std::to_string(marker->column) +
                                     " ends the data: the " + std::to_string(marker->bytesAfter) +
                                     " bytes after it are never read"});
  return checker.size();
}

}  // namespace kardyl::mzl
