/*
 * Runs the mzl tool in-process and pins how it answers a wrong command line, a request for help
 * and an exception it did not expect. Mistakes and unexpected exceptions both end with status 2
 * and a message on the error output, while help ends with status 0 and leaves the error output
 * empty. The help test walks the tool's own command table, so a command added there is covered
 * without a change here. The usage mistakes are a table of cases run by one parameterised test
 * that compares the full error text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/mzl/CommandTable.h"

namespace kardyl {
namespace {

using testing::runMzl;

// An output that fails with something other than the tool's own errors.
class ThrowingOutput final : public mzl::Output {
 public:
  explicit ThrowingOutput(bool standard) : standard_(standard) {}

 protected:
  // Called while the tool writes its text, so the exception starts inside the command and has to
  // pass through the tool's own handling.
  void deliver(std::string_view) override {
    if (standard_) throw std::runtime_error("the pipe broke");
    // An int is not a std::exception and has no message, so this reaches the handler of last
    // resort and its fixed text "unexpected error".
    throw 42;
  }

 private:
  bool standard_;
};

TEST(MzlFailure, AnyExceptionEndsWithStatusTwoAndAMessage) {
  for (const bool standard : {true, false}) {
    ThrowingOutput out(standard);
    mzl::StringOutput err;
    mzl::Console console{out, err};
    // Help is enough to trigger the failure, because it writes to the normal output and needs no
    // files.
    const std::vector<std::string> args = {"--help"};
    // The tool's own entry point is called here, not the test helper, because the test has to
    // supply its own console.
    EXPECT_EQ(mzl::runMzl(args, console), 2);
    EXPECT_EQ(err.text(), standard ? "mzl: the pipe broke\n" : "mzl: unexpected error\n");
  }
}

TEST(MzlHelp, ListsEveryCommandOfTheTable) {
  const auto run = runMzl({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const auto& command : mzl::commandTable()) {
    // The spaces around the name keep a short command from being found inside a longer word.
    EXPECT_NE(run.out.find("  " + std::string(command.name) + " "), std::string::npos)
        << command.name;
    const auto help = runMzl({std::string(command.name), "--help"});
    EXPECT_EQ(help.status, 0) << command.name;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(help.out.rfind("usage: mzl " + std::string(command.name) + " ", 0), 0u)
        << command.name;
    EXPECT_EQ(help.err, "") << command.name;
  }
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string err;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class MzlUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(MzlUsage, GoesToStandardErrorWithExit2) {
  const auto run = runMzl(GetParam().args);
  EXPECT_EQ(run.status, 2);
  // Scripts may read the normal output as data, so a mistake must leave nothing there.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

// Mistakes made after a known command show that command's usage; without one, the general usage
// below is shown.
const std::string kLookupUsage =
    "usage: mzl lookup [--from be|ru] [--cp1251] DICT QUERY\nTry 'mzl lookup --help'.\n";
const std::string kToolUsage = "usage: mzl COMMAND [OPTIONS] ARGUMENTS\nTry 'mzl --help'.\n";

// None of these files exist, so the mistakes must be found before a dictionary is opened. In
// "option without its value" both arguments are present, which leaves the missing value as the
// only mistake.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, MzlUsage,
    ::testing::Values(
        UsageCase{"no command", {}, "mzl: no command given\n" + kToolUsage},
        UsageCase{"unknown command", {"find"}, "mzl: unknown command 'find'\n" + kToolUsage},
        UsageCase{"missing arguments",
                  {"lookup", "d.mzl"},
                  "mzl lookup: missing arguments\n" + kLookupUsage},
        UsageCase{"extra argument",
                  {"lookup", "d.mzl", "a", "b"},
                  "mzl lookup: unexpected argument 'b'\n" + kLookupUsage},
        UsageCase{"unknown option",
                  {"lookup", "--to", "ru", "d.mzl", "a"},
                  "mzl lookup: unknown option '--to'\n" + kLookupUsage},
        UsageCase{"option without its value",
                  {"lookup", "d.mzl", "a", "--from"},
                  "mzl lookup: option '--from' needs a value\n" + kLookupUsage},
        UsageCase{"bad direction",
                  {"lookup", "--from", "de", "d.mzl", "a"},
                  "mzl lookup: --from takes be or ru, not 'de'\n" + kLookupUsage},
        UsageCase{"flag with a value",
                  {"lookup", "--cp1251=yes", "d.mzl", "a"},
                  "mzl lookup: option '--cp1251' takes no value\n" + kLookupUsage},
        UsageCase{"encode needs two files",
                  {"encode", "p.txt"},
                  "mzl encode: missing arguments\nusage: mzl encode [--cp1251] PLAIN OUT\n"
                  "Try 'mzl encode --help'.\n"},
        UsageCase{"decode takes at most two",
                  {"decode", "a", "b", "c"},
                  "mzl decode: unexpected argument 'c'\nusage: mzl decode [--cp1251] DICT "
                  "[OUT]\nTry 'mzl decode --help'.\n"},
        UsageCase{"check has no options",
                  {"check", "--cp1251", "d.mzl"},
                  "mzl check: unknown option '--cp1251'\nusage: mzl check DICT\n"
                  "Try 'mzl check --help'.\n"}),
    testing::CaseName());

}  // namespace
}  // namespace kardyl
