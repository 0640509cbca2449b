// The look-ahead that searches use to pass over many lines at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/LookAhead.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::TempDir;

std::vector<std::string> rest(TextFile& file) {
  std::vector<std::string> lines;
  while (!file.eof()) lines.push_back(file.readLine());
  return lines;
}

const unsigned char* find(const LookAhead& ahead, char byte, int nth = 1) {
  for (const unsigned char* p = ahead.begin(); p < ahead.end(); ++p)
    if (*p == static_cast<unsigned char>(byte) && --nth == 0) return p;
  return nullptr;
}

TEST(TextFileLookAhead, SkippingPastALineEndTakesTheLfWithIt) {
  TempDir dir;
  TextFile file;
  file.assign(dir.write("f.txt", "ab\r\n\ncd\rxy\r\n"));
  file.reset();
  LookAhead ahead(file);
  ASSERT_FALSE(file.eof());
  EXPECT_EQ(*ahead.begin(), 'a');
  ahead.skipPast(find(ahead, '\r'));
  // Only one LF goes with the CR; the second one is the next line's first byte.
  EXPECT_EQ(rest(file), (std::vector<std::string>{"\ncd", "xy"}));
}

TEST(TextFileLookAhead, AnLfBeyondTheBufferIsStillTakenWithItsCr) {
  TempDir dir;
  // Blocks of 3 bytes: the CR is the last byte of the first block, its LF the first of the next.
  TextFile file(3);
  file.assign(dir.write("f.txt", "ab\r\ncd\r\n"));
  file.reset();
  LookAhead ahead(file);
  ASSERT_FALSE(file.eof());
  ASSERT_EQ(ahead.end() - ahead.begin(), 3);
  ahead.skipPast(ahead.end() - 1);
  EXPECT_EQ(rest(file), std::vector<std::string>{"cd"});
}

TEST(TextFileLookAhead, FilledLinesAreSkippedUpToAnEmptyLineOrTheLimit) {
  TempDir dir;
  TextFile file;
  file.assign(dir.write("f.txt", "one\r\ntwo\r\nthree\r\n\r\nfour\r\nfive\r\n"));
  file.reset();
  LookAhead ahead(file);
  EXPECT_EQ(file.readLine(), "one");
  // The limit lies inside "three": that line stays.
  ahead.skipFilledLinesBefore(find(ahead, 'h'));
  EXPECT_EQ(file.readLine(), "three");
  // Without a limit nothing is skipped past the empty line, which stays too.
  ahead.skipFilledLinesBefore(ahead.end());
  EXPECT_EQ(file.readLine(), "");
  ahead.skipFilledLinesBefore(find(ahead, 'v'));
  EXPECT_EQ(rest(file), std::vector<std::string>{"five"});
}

TEST(TextFileLookAhead, LinesStayInTheBufferWhileTheNextOneIsThere) {
  TempDir dir;
  TextFile file(8);
  file.assign(dir.write("f.txt", "a\r\nb\r\nccccccc\r\n"));
  file.reset();
  LookAhead ahead(file);
  const RawLine first = file.readRawLine();
  const std::uint64_t generation = ahead.generation();
  if (ahead.nextLineInBuffer()) {
    EXPECT_EQ(file.readLine(), "b");
    EXPECT_EQ(ahead.generation(), generation);
    EXPECT_TRUE(first.fresh());
    EXPECT_EQ(std::string(first.view()), "a");
  }
  EXPECT_EQ(rest(file).back(), "ccccccc");
}

#ifndef NDEBUG
TEST(TextFileLookAhead, AStaleLineFailsLoudlyInDebugBuilds) {
  TempDir dir;
  TextFile file(4);
  file.assign(dir.write("f.txt", "ab\r\ncdef\r\n"));
  file.reset();
  const RawLine first = file.readRawLine();
  EXPECT_TRUE(first.fresh());
  // The next line does not fit beside it: the buffer is refilled and the first line's bytes go.
  file.readLine();
  EXPECT_FALSE(first.fresh());
  EXPECT_DEATH(first.view(), "");
}
#endif

}  // namespace
}  // namespace kardyl
