/*
 * Gives out range numbers in rising order under one mutex, held back by how many ranges have been
 * taken. Searching threads and the taking thread wait on the same condition variable, so
 * notifications go to all and each waiter checks its own condition again.
 */
#include "lookup/RangeQueue.h"

namespace kardyl {

RangeQueue::RangeQueue(std::size_t count, std::size_t ahead)
    : count_(count), ahead_(ahead == 0 ? 1 : ahead), finished_(count, false) {}

std::optional<std::size_t> RangeQueue::nextIfAllowed() {
  // With taken_ 2 and ahead_ 3, ranges up to 4 may go out; 5 waits for taken(2).
  if (closed_ || next_ >= count_ || next_ >= taken_ + ahead_) return std::nullopt;
  return next_++;
}

std::optional<std::size_t> RangeQueue::claim() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checked apart, since nullopt from nextIfAllowed() can also mean "not yet".
    if (closed_ || next_ >= count_) return std::nullopt;
    if (const auto k = nextIfAllowed()) return k;
    changed_.wait(lock);
  }
}

bool RangeQueue::claimIfFree(std::size_t k) {
  const std::lock_guard lock(mutex_);
  if (next_ != k) return false;
  ++next_;
  return true;
}

void RangeQueue::finished(std::size_t k) {
  {
    const std::lock_guard lock(mutex_);
    finished_[k] = true;
  }
  changed_.notify_all();
}

std::optional<std::size_t> RangeQueue::waitOrClaim(std::size_t k) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (finished_[k]) return std::nullopt;
    if (const auto other = nextIfAllowed()) return other;
    changed_.wait(lock);
  }
}

void RangeQueue::taken(std::size_t k) {
  {
    const std::lock_guard lock(mutex_);
    taken_ = k + 1;
  }
  changed_.notify_all();
}

void RangeQueue::close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

}  // namespace kardyl
