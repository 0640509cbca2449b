#pragma once
// Runs a check in a child process held to a few seconds of processor time, for work that must
// take time in proportion to its input: a slip back to time that grows with the square of the
// input ends the child instead of running for hours.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace kardyl::testing {

// True when `check` returned true in the child within `seconds` of processor time.
inline bool withinCpuTime(unsigned seconds, const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{seconds, seconds};
    ::setrlimit(RLIMIT_CPU, &limit);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kardyl::testing
