#pragma once
// Hands the later ranges of a look-up, in file order, to the threads that search them, and lets
// the thread that takes their results wait for each in turn. No range is handed out more than
// `ahead` ranges past the next one to be taken, so that what the searches hold stays bounded
// however slowly their results are taken.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

namespace kardyl {

class RangeQueue {
 public:
  RangeQueue(std::size_t count, std::size_t ahead);

  // The next range for a searching thread, waiting while it lies too far ahead; nullopt once
  // none is left or the queue is closed.
  std::optional<std::size_t> claim();
  // Claims range k, the next one to be taken, unless a thread already has.
  bool claimIfFree(std::size_t k);
  // The search of range k is over, whatever its outcome.
  void finished(std::size_t k);
  // Waits until range k, the next one to be taken, is finished; while it is not, hands out a
  // range to search meanwhile if one may be handed out. nullopt once k is finished.
  std::optional<std::size_t> waitOrClaim(std::size_t k);
  // Range k's results are taken and its search is over: ranges further on may be handed out.
  void taken(std::size_t k);
  // No more ranges are handed out; threads waiting for one go.
  void close();

 private:
  // The next range to hand out, if it may be handed out now. Call with the lock held.
  std::optional<std::size_t> nextIfAllowed();

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::size_t count_;
  const std::size_t ahead_;
  std::size_t next_ = 0;   // the next range to hand out
  std::size_t taken_ = 0;  // how many ranges have been taken, all before next_
  std::vector<bool> finished_;
  bool closed_ = false;
};

}  // namespace kardyl
