#pragma once
// The lines that the search of a later range finds while the ranges before it are still being
// searched: held in order, each with the card it belongs to, up to a set amount, and handed to
// the real results list once the ranges before are done.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lookup/Sinks.h"

namespace kardyl {

class RangeResults : public ResultsList {
 public:
  RangeResults(std::size_t bytes, std::size_t lines);

  // Whether one more line of up to `bytes` bytes fits in the room set.
  bool fits(std::size_t bytes) const noexcept {
    return entries_.size() < roomLines_ && text_.size() + bytes <= roomBytes_;
  }
  // The lines added from now on belong to the card that starts at `at` in the file.
  void startCard(std::uint64_t at) noexcept { card_ = at; }
  // Forgets the lines of the cards that start at `at` or later.
  void dropCardsFrom(std::uint64_t at) noexcept;
  bool any() const noexcept { return !entries_.empty(); }
  // Adds the lines held, in order, to `results`.
  void passTo(ResultsList& results) const;

 protected:
  void doClear() override;
  void doAddLine(std::string_view line) override;

 private:
  struct Entry {
    std::uint64_t card;
    std::size_t end;  // where the line ends in text_
  };
  std::size_t roomBytes_;
  std::size_t roomLines_;
  std::string text_;
  std::vector<Entry> entries_;
  std::uint64_t card_ = 0;
};

}  // namespace kardyl
