#pragma once
// Drives the search of a dictionary cut into ranges, for either direction. The first range is
// searched here; the later ones at the same time on other threads, each by a search of its own
// that stops at its range's end. They are taken in file order: a range whose search read its
// cards as the search here would have is merged; one that no thread has taken up yet, or one read
// out of step, is searched here instead, and so is one the file was cut short within since.
//
// `Search` says how a range is searched and how one is merged:
//   using Outcome = …;                       what the search of a later range hands back
//   void plan(const RangeCrew&);             before any later range is searched
//   void first(std::uint64_t stop);          searches here from the start of the data to `stop`
//   void here(std::uint64_t start, std::uint64_t stop);   goes on here through [start, stop)
//   void again(std::uint64_t start, std::uint64_t stop);  reads [start, stop) afresh here
//   Outcome later(TextFile&, std::size_t k, std::uint64_t start, std::uint64_t stop,
//                 const CancelFlag&);        searches range k elsewhere, the file read from `start`
//   bool inStep(std::uint64_t start) const;  a later search from `start` reads as the search here
//   bool merge(std::size_t k, const Outcome&, std::uint64_t stop);
//                                            takes range k's outcome (and what it holds); true
//                                            when the range's end must still be searched here
//   bool goesOn() const;                     the ranges still ahead are wanted
#include <cstdint>
#include <exception>
#include <vector>

#include "lookup/DictionaryLine.h"
#include "lookup/RangePlan.h"
#include "lookup/RangeSearches.h"

namespace kardyl {

template <class Search>
void searchInRanges(DictionaryFile& dictionary, RangeStart rule, const RangePolicy& policy,
                    Search& search) {
  const std::vector<std::uint64_t> starts = rangeStarts(dictionary, rule, policy);
  if (starts.empty()) return search.first(kNoStop);
  const RangeCrew crew = rangeCrew(starts.size(), policy);
  search.plan(crew);
  RangeSearches<typename Search::Outcome> later(
      dictionary, starts, crew.threads, crew.ahead,
      [&](DictionaryFile& file, std::size_t k, const CancelFlag& cancel) {
        return search.later(file, k, starts[k], rangeStop(starts, k), cancel);
      });
  search.first(starts[0]);
  for (std::size_t k = 0; k < starts.size() && search.goesOn(); ++k) {
    const std::uint64_t stop = rangeStop(starts, k);
    if (later.claimHere(k) || !search.inStep(starts[k])) {
      // No one has searched this range; or, out of step, its lines are not the ones to show.
      later.cancel(k);
      search.here(starts[k], stop);
      later.taken(k);
      continue;
    }
    const auto& range = later.wait(k);
    if (dictionary.fileSize() < range.readEnd) {
      // Cut short since the range was read: read it again here, as it now is.
      search.again(starts[k], stop);
      later.taken(k);
      continue;
    }
    const bool unfinished = search.merge(k, range.outcome, stop);
    if (range.error) std::rethrow_exception(range.error);
    later.taken(k);
    // Stopped before its end (out of room at a card): go on from there here.
    if (unfinished) search.here(starts[k], stop);
  }
}

}  // namespace kardyl
