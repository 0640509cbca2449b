#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/Error.h"
#include "tools/apertium/ChildOutput.h"

namespace kardyl::apertium {
namespace {

std::vector<std::string> linesOf(const std::vector<std::string>& argv) {
  std::vector<std::string> lines;
  readChildLines(argv, [&](std::string_view line) { lines.emplace_back(line); });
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

}  // namespace
}  // namespace kardyl::apertium
