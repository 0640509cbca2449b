#include "tools/apertium/ChildOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
    if (entry.starts_with("LC_ALL=")) continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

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

class Pipe {
 public:
  Pipe() {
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

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() noexcept { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Waits for the child; stops it first when the caller gave up on its output.
int waitFor(pid_t pid, bool stop) {
  if (stop) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

void readChildLines(const std::vector<std::string>& argv,
                    const std::function<void(std::string_view)>& onLine) {
  if (argv.empty()) throw Error(texts::kCannotStart);
  const std::string name = shownName(argv[0]);

  Pipe pipe;
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), pipe.write(), STDOUT_FILENO);

  std::vector<std::string> args(argv);
  std::vector<std::string> env = childEnvironment();
  const auto argPointers = pointers(args);
  const auto envPointers = pointers(env);
  pid_t pid = 0;
  const int spawnError = ::posix_spawnp(&pid, args[0].c_str(), actions.get(), nullptr,
                                        argPointers.data(), envPointers.data());
  if (spawnError != 0) throw Error(texts::kCannotStart + name + ": " + std::strerror(spawnError));
  pipe.closeWrite();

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
      if (pending.size() > kMaxChildLineBytes) throw Error(texts::kDumpLineTooLong);
    }
    if (!pending.empty()) onLine(pending);
  } catch (...) {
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
