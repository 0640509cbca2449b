// The look-ahead that searches use to pass over many lines at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/TextFile.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::TempDir;

std::vector<std::string> rest(TextFile& file) {
  std::vector<std::string> lines;
  while (!file.eof()) lines.push_back(file.readLine());
  return lines;
}

const unsigned char* find(const TextFile& file, char byte, int nth = 1) {
  for (const unsigned char* p = file.lookAhead(); p < file.bufferEnd(); ++p)
    if (*p == static_cast<unsigned char>(byte) && --nth == 0) return p;
  return nullptr;
}

TEST(TextFileLookAhead, SkippingPastALineEndTakesTheLfWithIt) {
  TempDir dir;
  TextFile file;
  file.assign(dir.write("f.txt", "ab\r\n\ncd\rxy\r\n"));
  file.reset();
  ASSERT_FALSE(file.eof());
  EXPECT_EQ(*file.lookAhead(), 'a');
  file.skipPast(find(file, '\r'));
  // Only one LF goes with the CR; the second one is the next line's first byte.
  EXPECT_EQ(rest(file), (std::vector<std::string>{"\ncd", "xy"}));
}

TEST(TextFileLookAhead, AnLfBeyondTheBufferIsStillTakenWithItsCr) {
  TempDir dir;
  // Blocks of 3 bytes: the CR is the last byte of the first block, its LF the first of the next.
  TextFile file(3, 64);
  file.assign(dir.write("f.txt", "ab\r\ncd\r\n"));
  file.reset();
  ASSERT_FALSE(file.eof());
  ASSERT_EQ(file.bufferEnd() - file.lookAhead(), 3);
  file.skipPast(file.bufferEnd() - 1);
  EXPECT_EQ(rest(file), std::vector<std::string>{"cd"});
}

TEST(TextFileLookAhead, FilledLinesAreSkippedUpToAnEmptyLineOrTheLimit) {
  TempDir dir;
  TextFile file;
  file.assign(dir.write("f.txt", "one\r\ntwo\r\nthree\r\n\r\nfour\r\nfive\r\n"));
  file.reset();
  EXPECT_EQ(file.readLine(), "one");
  // The limit lies inside "three": that line stays.
  file.skipFilledLinesBefore(find(file, 'h'));
  EXPECT_EQ(file.readLine(), "three");
  // Without a limit nothing is skipped past the empty line, which stays too.
  file.skipFilledLinesBefore(file.bufferEnd());
  EXPECT_EQ(file.readLine(), "");
  file.skipFilledLinesBefore(find(file, 'v'));
  EXPECT_EQ(rest(file), std::vector<std::string>{"five"});
}

TEST(TextFileLookAhead, LinesStayInTheBufferWhileTheNextOneIsThere) {
  TempDir dir;
  TextFile file(8, 64);
  file.assign(dir.write("f.txt", "a\r\nb\r\nccccccc\r\n"));
  file.reset();
  const RawLine first = file.readRawLine();
  const std::uint64_t generation = file.generation();
  if (file.nextLineInBuffer()) {
    EXPECT_EQ(file.readLine(), "b");
    EXPECT_EQ(file.generation(), generation);
    EXPECT_EQ(std::string(first.view()), "a");
  }
  EXPECT_EQ(rest(file).back(), "ccccccc");
}

}  // namespace
}  // namespace kardyl
