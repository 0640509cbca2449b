/*
 * Forks a child whose standard output goes into one pipe, and cuts what arrives into lines for the
 * callback. A second pipe tells the parent whether the exec worked: it closes empty on success and
 * carries an errno value on failure. Arguments, environment and program path are built before the
 * fork, so the child only makes system calls. The exit status is known only after the output ends,
 * so a failed run may already have handed lines to the callback.
 */
#include "tools/apertium/ChildOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "tools/apertium/Texts.h"

extern char** environ;

namespace kardyl::apertium {

namespace {

// lt-print needs a UTF-8 locale; the caller's own locale setting is replaced.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // LC_ALL outranks LANG and the other LC_ variables, so those can stay; only an inherited
    // LC_ALL has to go, leaving the one appended below.
    if (entry.starts_with("LC_ALL=")) continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The closing null marks the end of the list for execve.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// The program's name as the user gave it, in CP1251 for the message.
std::string shownName(const std::string& program) {
  return utf8ToCp1251(program).text;
}

// Owns both ends of a pipe. A closed end is set to -1, so closing it early and again in the
// destructor does no harm.
class Pipe {
 public:
  Pipe() {
    // Close-on-exec keeps these descriptors out of the started program; the copy dup2 makes on
    // standard output does not carry the flag and stays open.
    if (::pipe2(fds_, O_CLOEXEC) != 0) throwErrno(errno, "");
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int read() const noexcept { return fds_[0]; }
  int write() const noexcept { return fds_[1]; }
  void closeRead() noexcept { closeEnd(0); }
  void closeWrite() noexcept { closeEnd(1); }

 private:
  void closeEnd(int which) noexcept {
    if (fds_[which] >= 0) ::close(fds_[which]);
    fds_[which] = -1;
  }
  int fds_[2] = {-1, -1};
};

// The program file argv[0] names, found on PATH as a shell would, before the fork: after it only
// async-signal-safe calls may run. Empty when there is none.
std::string programPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    // Without a colon, substr takes all that is left. An empty entry means the current folder:
    // "/a::/b" tries /a, then ".", then /b.
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
    candidate += '/';
    candidate += name;
    struct stat info {};
    // A folder can pass the X_OK test too, hence the check for a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

// In the child between fork and exec: bounds, the parent-death signal, the pipes, then the
// program. An exec failure is sent back through `report` (closed on exec) as the errno value.
[[noreturn]] void becomeChild(const char* program, char* const* argv, char* const* env, int output,
                              int report, pid_t parent, const ChildLimits& limits) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);  // the parent ended before the signal was set
  const rlimit memory{limits.memoryBytes, limits.memoryBytes};
  const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
  ::setrlimit(RLIMIT_AS, &memory);
  ::setrlimit(RLIMIT_CPU, &cpu);
  const int input = ::open("/dev/null", O_RDONLY);
  if (input >= 0) ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  ::execve(program, argv, env);
  // Reached only when execve failed; errno is saved before write can change it.
  const int error = errno;
  [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
  ::_exit(127);
}

// Waits for the child; stops it first when the caller gave up on its output.
int waitFor(pid_t pid, bool stop) {
  if (stop) ::kill(pid, SIGKILL);
  int status = 0;
  // A signal may interrupt the wait, which is then repeated; any other failure gives -1 with errno
  // left for the caller.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

void readChildLines(const std::vector<std::string>& argv,
                    const std::function<void(std::string_view)>& onLine,
                    const ChildLimits& limits) {
  if (argv.empty()) throw Error(texts::kCannotStart);
  const std::string name = shownName(argv[0]);
  const std::string program = programPath(argv[0]);
  if (program.empty()) throw Error(texts::kCannotStart + name + ": " + std::strerror(ENOENT));

  Pipe pipe;
  Pipe report;
  std::vector<std::string> args(argv);
  std::vector<std::string> env = childEnvironment();
  const auto argPointers = pointers(args);
  const auto envPointers = pointers(env);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throwErrno(errno, "");
  if (pid == 0)
    becomeChild(program.c_str(), argPointers.data(), envPointers.data(), pipe.write(),
                report.write(), parent, limits);
  // The parent must give up its write ends, or its reads below would never see the end of either
  // pipe.
  pipe.closeWrite();
  report.closeWrite();
  int execError = 0;
  ssize_t got = 0;
  // Blocks until the exec closes the child's end (0 bytes read) or the child sends its errno.
  while ((got = ::read(report.read(), &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  if (got == sizeof execError) {
    waitFor(pid, false);
    throw Error(texts::kCannotStart + name + ": " + std::strerror(execError));
  }

  std::size_t total = 0;
  // The start of a line whose "\n" has not come yet. Blocks "ab\ncd" and "e\n" give "ab" straight
  // from the block, then "cde" through here.
  std::string pending;
  char block[65536];
  try {
    for (;;) {
      const ssize_t n = ::read(pipe.read(), block, sizeof block);
      if (n < 0) {
        if (errno == EINTR) continue;
        throwErrno(errno, "");
      }
      if (n == 0) break;
      total += static_cast<std::size_t>(n);
      if (total > limits.outputBytes) throw Error(name + texts::kOutputTooLong);
      std::string_view chunk(block, static_cast<std::size_t>(n));
      for (std::size_t end; (end = chunk.find('\n')) != std::string_view::npos;) {
        if (pending.empty()) {
          onLine(chunk.substr(0, end));
        } else {
          pending.append(chunk.substr(0, end));
          onLine(pending);
          pending.clear();
        }
        chunk.remove_prefix(end + 1);
      }
      pending.append(chunk);
      // Bounds a stream without line ends: the rest can pass the limit by one block at most before
      // this throws.
      if (pending.size() > kMaxChildLineBytes) throw Error(texts::kDumpLineTooLong);
    }
    // A last line without "\n" still counts.
    if (!pending.empty()) onLine(pending);
  } catch (...) {
    // The child may still be running or blocked on a full pipe, so it is killed and then reaped
    // before the exception goes on.
    pipe.closeRead();
    waitFor(pid, true);
    throw;
  }
  pipe.closeRead();
  const int status = waitFor(pid, false);
  if (status < 0) throwErrno(errno, "");
  if (WIFSIGNALED(status))
    throw Error(name + texts::kKilledBySignal + std::to_string(WTERMSIG(status)));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    throw Error(name + texts::kFailedWithCode + std::to_string(WEXITSTATUS(status)));
}

}  // namespace kardyl::apertium
