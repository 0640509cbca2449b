#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/Error.h"
#include "tools/apertium/ChildOutput.h"

namespace kardyl::apertium {
namespace {

std::vector<std::string> linesOf(const std::vector<std::string>& argv,
                                 const ChildLimits& limits = {}) {
  std::vector<std::string> lines;
  readChildLines(
      argv, [&](std::string_view line) { lines.emplace_back(line); }, limits);
  return lines;
}

std::string errorOf(const std::vector<std::string>& argv) {
  try {
    linesOf(argv);
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ChildOutput, HandsOverEveryLineTheLastOneToo) {
  EXPECT_EQ(linesOf({"printf", "a\\n\\nb\\nlast"}),
            (std::vector<std::string>{"a", "", "b", "last"}));
}

TEST(ChildOutput, PassesArgumentsWithoutAShell) {
  const std::string tricky = "$(echo no); *; 'quoted' \"x\"";
  EXPECT_EQ(linesOf({"printf", "%s\\n", tricky}), std::vector<std::string>{tricky});
}

TEST(ChildOutput, JoinsLinesThatCrossReads) {
  // 200000 bytes in one line arrive in several reads from the pipe.
  const auto lines = linesOf({"head", "-c", "200000", "/dev/zero"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 200000u);
}

TEST(ChildOutput, RunsUnderAUtf8Locale) {
  const auto env = linesOf({"env"});
  EXPECT_EQ(std::count(env.begin(), env.end(), "LC_ALL=C.UTF-8"), 1);
}

TEST(ChildOutput, ReportsAProgramThatCannotStart) {
  EXPECT_EQ(errorOf({"kardyl-no-such-program"}).rfind("cannot start kardyl-no-such-program: ", 0),
            0u);
}

TEST(ChildOutput, ReportsAFailedProgram) {
  EXPECT_EQ(errorOf({"false"}), "false failed with exit status 1");
}

TEST(ChildOutput, RefusesAnEndlessLine) {
  EXPECT_EQ(errorOf({"head", "-c", "3000000", "/dev/zero"}),
            "the lexicon dump holds a line longer than 1 MiB");
}

TEST(ChildOutput, StopsTheChildWhenTheReaderGivesUp) {
  // `yes` never ends by itself: the run must stop it rather than wait.
  int seen = 0;
  EXPECT_THROW(readChildLines({"yes"},
                              [&](std::string_view) {
                                if (++seen == 1000) throw std::runtime_error("enough");
                              }),
               std::runtime_error);
  EXPECT_EQ(seen, 1000);
}

TEST(ChildOutput, BoundsWhatTheChildWrites) {
  // `yes` writes without end; the run stops at the bound instead of reading forever.
  ChildLimits limits;
  limits.outputBytes = 1 << 20;
  std::size_t bytes = 0;
  try {
    readChildLines(
        {"yes"}, [&](std::string_view line) { bytes += line.size() + 1; }, limits);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "yes wrote more output than any lexicon dump holds");
  }
  EXPECT_LE(bytes, limits.outputBytes);
}

TEST(ChildOutput, BoundsTheChildsMemoryAndTime) {
  ChildLimits limits;
  limits.memoryBytes = std::size_t{300} << 20;
  limits.cpuSeconds = 7;
  // The shell reports its own limits: address space in KiB, processor time in seconds.
  EXPECT_EQ(linesOf({"sh", "-c", "ulimit -v; ulimit -t"}, limits),
            (std::vector<std::string>{"307200", "7"}));
}

TEST(ChildOutput, DiesWithTheProcessThatStartedIt) {
  // A helper process starts a child that would sleep for a minute, hands its id over, and is
  // killed; the child must not outlive it.
  int ids[2];
  ASSERT_EQ(::pipe(ids), 0);
  const pid_t helper = ::fork();
  ASSERT_GE(helper, 0);
  if (helper == 0) {
    ::close(ids[0]);
    try {
      readChildLines({"sh", "-c", "echo $$; exec sleep 60"}, [&](std::string_view line) {
        const std::string id(line);
        [[maybe_unused]] const auto n = ::write(ids[1], id.c_str(), id.size() + 1);
      });
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(ids[1]);
  char text[32] = {};
  std::size_t got = 0;
  while (got < sizeof text - 1) {
    const ssize_t n = ::read(ids[0], text + got, sizeof text - 1 - got);
    if (n <= 0 || text[got + static_cast<std::size_t>(n) - 1] == '\0') break;
    got += static_cast<std::size_t>(n);
  }
  ::close(ids[0]);
  const pid_t child = static_cast<pid_t>(std::atoi(text));
  ASSERT_GT(child, 0);
  ::kill(helper, SIGKILL);
  ::waitpid(helper, nullptr, 0);
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    // Gone, or a zombie waiting for whoever adopted it.
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string pid, name, state;
    gone = !(stat >> pid >> name >> state) || state == "Z";
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "the child " << child << " outlived its parent";
  if (!gone) ::kill(child, SIGKILL);
}

}  // namespace
}  // namespace kardyl::apertium
