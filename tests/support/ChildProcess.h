#pragma once
// Runs a piece of a test in a forked child, for what must not touch the test process itself:
// signals that end the process, resource limits, another user's permissions.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kardyl::testing {

struct ChildEnd {
  bool exited = false;  // ended by returning; `status` is what the body returned
  int status = -1;
  int signal = 0;  // the signal that ended it otherwise
};

// The user a root test drops to so that permission bits apply to it.
inline constexpr uid_t kNobody = 65534;

// Runs `body` in a child and waits for it. With `unprivileged`, a child running as root first
// becomes the user nobody (the folders it uses must let nobody in).
inline ChildEnd runInChild(const std::function<int()>& body, bool unprivileged = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(98);
    int status = 99;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  ChildEnd end;
  int raw = 0;
  if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) return end;
  end.exited = WIFEXITED(raw);
  end.status = end.exited ? WEXITSTATUS(raw) : -1;
  end.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  return end;
}

}  // namespace kardyl::testing
