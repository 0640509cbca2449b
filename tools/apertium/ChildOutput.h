#pragma once
// Runs a program as a child process, without a shell, and reads its standard output line by line
// through a pipe.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kardyl::apertium {

// Longest output line accepted; a longer one fails the run.
inline constexpr std::size_t kMaxChildLineBytes = std::size_t{1} << 20;

// What a child may take. A damaged input file can send lt-print into an endless loop that fills
// the memory and writes without end; these bounds stop it well beyond what a real lexicon needs
// (a dump of some 3 MB, 40 MB of memory, a second of processor time).
struct ChildLimits {
  std::size_t outputBytes = std::size_t{256} << 20;
  std::size_t memoryBytes = std::size_t{1} << 30;  // address space
  unsigned cpuSeconds = 120;
};

// Starts argv[0] (looked up on PATH) with exactly these arguments, standard input from /dev/null
// and standard error shared with ours, under a UTF-8 locale, within `limits`. Hands every output
// line (without its "\n") to `onLine`. Throws Error when the program cannot be started, writes
// more than the limit, or does not exit with 0; when `onLine` throws, the child is stopped and
// the exception passes on. The child is killed when the thread that started it ends, so it never
// outlives mzl, even when mzl itself is killed.
void readChildLines(const std::vector<std::string>& argv,
                    const std::function<void(std::string_view)>& onLine,
                    const ChildLimits& limits = {});

}  // namespace kardyl::apertium
