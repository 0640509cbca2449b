#pragma once
// The lock that makes one copy per working folder the running one: whoever holds it answers
// later starts, and only it may clear a socket a crashed copy left behind. The lock goes with
// the process, so a copy that dies frees it at once.
#include <string>

namespace kardyl {

class InstanceLock {
 public:
  // Opens (creates) the lock file; takes nothing yet.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when the file could not be opened: no copy can be told apart by the lock then.
  bool usable() const noexcept { return fd_ >= 0; }
  // Takes the lock unless another copy holds it; never waits. True once held.
  bool tryTake();
  bool held() const noexcept { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace kardyl
