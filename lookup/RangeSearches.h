#pragma once
// The later ranges of a look-up, searched while the first one is: on threads of their own, and
// on the thread that takes their results while it waits for one. Each search reads through a
// file of its own and has a flag that says when its results are no longer wanted; what it
// returns or throws is kept for the taking thread, which takes the ranges in file order.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/TextFile.h"
#include "lookup/RangeQueue.h"

namespace kardyl {

// Tells a search of a later range that its results are no longer wanted.
using CancelFlag = std::atomic<bool>;

template <class Outcome>
class RangeSearches {
 public:
  // Searches range k from where `file` reads next, the range's start.
  using Search = std::function<Outcome(TextFile& file, std::size_t k, const CancelFlag& cancel)>;

  struct Range {
    Outcome outcome{};
    std::exception_ptr error;   // what its search threw, if anything
    std::uint64_t readEnd = 0;  // where the bytes its search read end in the file
    CancelFlag cancel{false};
    bool here = false;  // claimed by the taking thread, which searches it itself
  };

  // Starts up to `threads` threads; where no more can be started the taking thread does their
  // share. `ahead` bounds how many ranges past the next one taken may be searched.
  RangeSearches(const TextFile& dictionary, const std::vector<std::uint64_t>& starts,
                unsigned threads, std::size_t ahead, Search search)
      : dictionary_(dictionary),
        starts_(starts),
        search_(std::move(search)),
        queue_(starts.size(), ahead),
        ranges_(starts.size()) {
    files_.reserve(threads);
    try {
      for (unsigned t = 0; t < threads && t < starts.size(); ++t) {
        files_.push_back(nullptr);
        std::unique_ptr<TextFile>& file = files_.back();
        threads_.emplace_back([this, &file] {
          while (const auto k = queue_.claim()) searchRange(*k, file);
        });
      }
    } catch (const std::system_error&) {
      // No thread to spare: the ranges left to search are searched where they are taken.
    } catch (...) {
      stop();
      throw;
    }
  }
  ~RangeSearches() { stop(); }
  RangeSearches(const RangeSearches&) = delete;
  RangeSearches& operator=(const RangeSearches&) = delete;

  // For the taking thread, range by range in file order. Claims range k unless a search has it;
  // claimed, the taking thread searches it itself, and calls taken(k) when it has.
  bool claimHere(std::size_t k) {
    ranges_[k].here = queue_.claimIfFree(k);
    return ranges_[k].here;
  }
  // Waits for the search of range k, searching ranges further on meanwhile.
  Range& wait(std::size_t k) {
    while (const auto other = queue_.waitOrClaim(k)) searchRange(*other, spare_);
    return ranges_[k];
  }
  // Range k's results are no longer wanted.
  void cancel(std::size_t k) { ranges_[k].cancel = true; }
  // Done with range k: once its search is over, ranges further on may be searched.
  void taken(std::size_t k) {
    if (!ranges_[k].here) wait(k);
    queue_.taken(k);
  }

 private:
  void stop() noexcept {
    queue_.close();
    for (Range& range : ranges_) range.cancel = true;
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  void searchRange(std::size_t k, std::unique_ptr<TextFile>& file) {
    Range& range = ranges_[k];
    try {
      if (!file) {
        file = std::make_unique<TextFile>();
        file->openAlongside(dictionary_, starts_[k]);
      } else {
        file->startAt(starts_[k]);
      }
      range.outcome = search_(*file, k, range.cancel);
    } catch (...) {
      range.error = std::current_exception();
    }
    // Known after an error too: a file cut short since is read again where it is taken.
    if (file) range.readEnd = file->readEnd();
    queue_.finished(k);
  }

  const TextFile& dictionary_;
  const std::vector<std::uint64_t>& starts_;
  const Search search_;
  RangeQueue queue_;
  std::vector<Range> ranges_;
  // Each thread's file, opened on first use; room for all is taken before a thread starts.
  std::vector<std::unique_ptr<TextFile>> files_;
  std::unique_ptr<TextFile> spare_;  // the taking thread's
  std::vector<std::thread> threads_;
};

}  // namespace kardyl
