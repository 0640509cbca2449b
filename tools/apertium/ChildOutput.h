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

// Starts argv[0] (looked up on PATH) with exactly these arguments, standard input from /dev/null
// and standard error shared with ours, under a UTF-8 locale. Hands every output line (without its
// "\n") to `onLine`. Throws Error when the program cannot be started or does not exit with 0;
// when `onLine` throws, the child is stopped and the exception passes on.
void readChildLines(const std::vector<std::string>& argv,
                    const std::function<void(std::string_view)>& onLine);

}  // namespace kardyl::apertium
