#pragma once
// The lock that makes one copy per working folder the running one: whoever holds it answers
// later starts, and only it may clear a socket a crashed copy left behind. The lock goes with
// the process, so a copy that dies frees it at once.
//
// The lock is a file of this user's in the channel's private folder. Where that name holds
// something else (a folder, a link, a file of another user's), every start locks the private
// folder itself instead: the copies still agree on one holder, never two.
#include <string>

namespace kardyl {

class InstanceLock {
 public:
  // Opens (creates) the lock file `path` in the private folder `folder`; takes nothing yet.
  InstanceLock(const std::string& path, const std::string& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when neither the file nor the folder could be opened safely: no copy can be told
  // apart by the lock then.
  bool usable() const noexcept { return fd_ >= 0; }
  // Takes the lock unless another copy holds it; never waits. True once held.
  bool tryTake();
  bool held() const noexcept { return held_; }
  // What was wrong with the lock file, when the folder is locked in its place (or nothing is).
  const std::string& problem() const noexcept { return problem_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string problem_;
};

}  // namespace kardyl
