#include "lookup/RangeResults.h"

namespace kardyl {

RangeResults::RangeResults(std::size_t bytes, std::size_t lines)
    : roomBytes_(bytes), roomLines_(lines) {
  // Taken at once, so that growing never holds two copies; pages cost only once written.
  text_.reserve(bytes);
  entries_.reserve(lines);
}

void RangeResults::dropCardsFrom(std::uint64_t at) noexcept {
  while (!entries_.empty() && entries_.back().card >= at) entries_.pop_back();
  text_.resize(entries_.empty() ? 0 : entries_.back().end);
}

void RangeResults::passTo(ResultsList& results) const {
  std::size_t from = 0;
  for (const Entry& entry : entries_) {
    results.addLine(std::string_view(text_).substr(from, entry.end - from));
    from = entry.end;
  }
}

void RangeResults::doClear() {
  text_.clear();
  entries_.clear();
}

void RangeResults::doAddLine(std::string_view line) {
  text_ += line;
  entries_.push_back({card_, text_.size()});
}

}  // namespace kardyl
