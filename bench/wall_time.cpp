// Times one run of a command from outside, as closely as a process can be timed: from just
// before it is started to just after it has ended. Prints the wall time in microseconds.
//
//   kardyl_wall_time OUT COMMAND [ARG...]
//
// The command's standard output goes to the file OUT (made anew), its standard error nowhere.
// A timer started by the shell would count the shell starting a `date` for each reading too:
// several milliseconds on some machines, a large share of a look-up.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: kardyl_wall_time OUT COMMAND [ARG...]\n", stderr);
    return 2;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, argv[1], O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[2], &files, nullptr, argv + 2, environ);
  if (failed != 0) {
    std::fprintf(stderr, "kardyl_wall_time: cannot start %s: %s\n", argv[2], std::strerror(failed));
    return 2;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  std::printf("%lld\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(end - start).count()));
  return 0;
}
