// A file that another process cuts short while it is being read: the reading ends with the
// short-file error, never with a crash, and never as if the file had simply ended there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "files/Error.h"
#include "files/TextFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::failureOf;
using testing::runInChild;
using testing::TempDir;

std::string shortFileError() {
  return failureOf([] { throwInOut(io::kReadBeyondEnd); });
}

// About `bytes` bytes of CR LF lines.
std::string manyLines(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "a line of some length, like a translation line\r\n";
  return text;
}

// Cuts the file to `size` bytes from another process.
void cutFromAnotherProcess(const std::string& path, std::uint64_t size) {
  const auto end =
      runInChild([&] { return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0 ? 0 : 1; });
  ASSERT_TRUE(end.exited && end.status == 0);
}

struct Cut {
  const char* name;
  std::size_t block;    // the reader's buffer
  std::uint64_t after;  // bytes read before the cut
  std::uint64_t to;     // the size the file is cut to
  friend void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }
};

class ShrinkingFile : public ::testing::TestWithParam<Cut> {};

TEST_P(ShrinkingFile, EndsWithTheShortFileError) {
  const Cut& c = GetParam();
  TempDir dir;
  const std::string path = dir.write("d.mzl", manyLines(std::size_t{6} << 20));
  TextFile file(c.block);
  file.assign(path);
  file.reset();
  std::uint64_t read = 0;
  while (read < c.after) read += file.readLine().size() + 2;
  cutFromAnotherProcess(path, c.to);
  EXPECT_EQ(failureOf([&] {
              while (!file.eof()) file.readLine();
            }),
            shortFileError());
  // The next look-up opens the file again and reads what is left of it.
  file.reset();
  std::uint64_t left = 0;
  while (!file.eof()) left += file.readLine().size() + 2;
  EXPECT_EQ(left, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShrinkingFile,
    ::testing::Values(Cut{"to_nothing_at_the_start", TextFile::kBlockBytes, 1, 0},
                      Cut{"inside_the_buffer", TextFile::kBlockBytes, 1000, 48 * 100},
                      Cut{"behind_the_reading", TextFile::kBlockBytes, 3 << 20, 48 * 1000},
                      Cut{"with_a_small_buffer", 4096, 100000, 48 * 2000},
                      Cut{"with_a_large_buffer", std::size_t{8} << 20, 1000, 48 * 100000}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kardyl
