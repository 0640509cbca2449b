#pragma once
// How the search from Belarusian finds the head-word's line: the query followed by a line end is
// searched for in all of the file's buffer at once, lines that cannot hold it passed over in one
// step, and a large file in ranges at the same time (lookup/RangeDriver.h); a query a line end
// could be part of is compared line by line.
#include <cstdint>
#include <string>

#include "lookup/DictionaryLine.h"
#include "lookup/RangePlan.h"
#include "lookup/RangeSearches.h"

namespace kardyl {

// How the search for the head-word in one range ended.
struct HeadSearch {
  enum { Found, Stopped, Ended } how = Ended;
  std::uint64_t at = 0;  // where the head-word's line starts, when found
};

// The first line equal to the stored query, through the range driver. Found, the head-word's line
// has just been read from the dictionary. lastWasEmpty() follows the emptiness of the last line
// read, starting out as that of the query itself.
class HeadWordSearch {
 public:
  // How the search of a later range ended, and whether the last line it read was empty.
  struct Outcome {
    HeadSearch found;
    bool lastWasEmpty = false;
  };

  HeadWordSearch(DictionaryFile& dictionary, std::string stored)
      : dictionary_(dictionary), stored_(std::move(stored)), lastWasEmpty_(stored_.empty()) {}

  bool found() const { return found_.how == HeadSearch::Found; }
  bool lastWasEmpty() const { return lastWasEmpty_; }

  // Line by line through the whole file, for a query a line end could be part of.
  void lineByLine();

  void plan(const RangeCrew&) {}
  void first(std::uint64_t stop);
  void here(std::uint64_t start, std::uint64_t stop) { search(start, stop, false); }
  void again(std::uint64_t start, std::uint64_t stop) { search(start, stop, true); }
  Outcome later(DictionaryFile& file, std::size_t k, std::uint64_t start, std::uint64_t stop,
                const CancelFlag& cancel);
  bool inStep(std::uint64_t) const { return true; }
  bool merge(std::size_t k, const Outcome& outcome, std::uint64_t stop);
  bool goesOn() const { return found_.how == HeadSearch::Stopped; }

 private:
  // Searches [start, stop) here, going on from where the search here stopped if that is `start`,
  // otherwise (or `afresh`) from `start` anew.
  void search(std::uint64_t start, std::uint64_t stop, bool afresh);

  DictionaryFile& dictionary_;
  const std::string stored_;
  HeadSearch found_;
  bool lastWasEmpty_;
};

}  // namespace kardyl
