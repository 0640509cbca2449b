// The search from Russian, as a reader of the dictionary would go through it. A card is its
// head-word line and the translation lines after it, up to the empty line that ends it; a card
// counts only when its first translation line holds "[m1]" (two lines that are no card are passed
// over, and the line after them is taken as a head-word). A translation line answers when the
// first place the query stands in it is a whole word before any "(": the bytes on either side are
// no letters, and no "(" stands before it. Each line that answers is listed as "head-word --
// line", in file order. The lines are compared as stored: the shift is one-to-one, so only the
// query needs shifting. How the cards are gone through is lookup/CardScan.h.
#include <cstdint>
#include <cstring>
#include <string>

#include "lookup/ByteSearch.h"
#include "lookup/CardScan.h"
#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangeDriver.h"
#include "lookup/StoredQuery.h"
#include "lookup/Texts.h"
#include "lookup/WholeWord.h"

namespace kardyl {

namespace {

class RussianRule {
 public:
  explicit RussianRule(std::string_view query) : stored_(encodeBytes(query)) {
    // A query that no line can hold answers nowhere.
    if (!canBePartOfALine(stored_)) stored_.clear();
    static_assert(sizeof opening_ == 4);
    std::memcpy(&opening_, marker_.data(), sizeof opening_);
  }

  const std::string& pattern() const { return stored_; }

  // The first translation line holds the marker; it nearly always opens the line, which is
  // compared as one word: a call per card to compare four bytes costs more than the test.
  bool opensCard(const unsigned char* line, std::size_t size) const {
    std::uint32_t start = 0;
    if (size >= sizeof start) std::memcpy(&start, line, sizeof start);
    if (size >= sizeof start && start == opening_) return true;
    return findBytes(line, line + size, marker_) != nullptr;
  }
  bool opensCard(LongLine& line) const { return line.find(marker_) != LongLine::npos; }

  // The query's first place in the line, `hit`, is a whole word before any "(".
  bool answersAt(const unsigned char* line, std::size_t size, const unsigned char* hit) const {
    return isWholeWord<StoredBytes>(line, size, hit, stored_.size());
  }
  bool answersAt(LongLine& line, std::size_t hit) const {
    return isWholeWordAt<StoredBytes>(line, hit, stored_.size());
  }

 private:
  std::string stored_;
  const std::string marker_ = encodeBytes("[m1]");
  std::uint32_t opening_ = 0;  // the marker's four bytes as one word
};

}  // namespace

bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status, const RangePolicy& ranges) {
  CardRanges<RussianRule> search(RussianRule(query), dictionary, results);
  searchInRanges(dictionary, RangeStart::AfterEmptyLine, ranges, search);
  status.setStatus(texts::kStatusDone);
  if (!search.found()) results.addLine(texts::kNotFound);
  results.addLine("");
  return search.found();
}

}  // namespace kardyl
