#pragma once
// Runs the search of one range on a thread of its own. What the search throws is kept for the
// thread that waits for it, so that it is raised in file order, after the results before it.
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kardyl {

class RangeWorker {
 public:
  template <class Task>
  explicit RangeWorker(Task task)
      : thread_([this, task = std::move(task)]() mutable {
          try {
            task();
          } catch (...) {
            error_ = std::current_exception();
          }
        }) {}
  ~RangeWorker() { wait(); }
  RangeWorker(const RangeWorker&) = delete;
  RangeWorker& operator=(const RangeWorker&) = delete;

  void wait() {
    if (thread_.joinable()) thread_.join();
  }
  // Waits, then raises what the search threw, if anything.
  void finish() {
    wait();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::exception_ptr error_;  // set before thread_ ends, read after it is joined
  std::thread thread_;
};

// Tells the searches of later ranges that their results are no longer wanted.
using CancelFlag = std::atomic<bool>;

// Cancels the searches of later ranges (each holding a `cancel` flag) when the look-up ends, an
// error included, so that waiting for them when they go is short.
template <class Range>
class CancelOnExit {
 public:
  explicit CancelOnExit(std::vector<std::unique_ptr<Range>>& ranges) : ranges_(ranges) {}
  ~CancelOnExit() {
    for (auto& range : ranges_) range->cancel = true;
  }
  CancelOnExit(const CancelOnExit&) = delete;
  CancelOnExit& operator=(const CancelOnExit&) = delete;

 private:
  std::vector<std::unique_ptr<Range>>& ranges_;
};

}  // namespace kardyl
