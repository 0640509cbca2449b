/*
 * Checks how TextFile cuts bytes into lines and which message each failure carries. A reader is
 * bound with assign, opened or rewound with reset, then read until eof; skipping a step raises an
 * InOutError. Lines that fit the buffer are compared as text, while longer ones are first
 * described by offset and size and then read back from the file. The last test checks the mapping
 * from errno and path to message without opening a file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/Error.h"
#include "files/TextFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::TempDir;

std::vector<std::string> readAll(TextFile& file) {
  std::vector<std::string> lines;
  while (!file.eof()) lines.push_back(file.readLine());
  return lines;
}

// PrintTo makes a failure show the case's name in place of a dump of its bytes and lines.
struct ReadingCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
};

class ReadingRules : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingRules, SplitsLinesLikeTheDictionaryReader) {
  const ReadingCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.write("f.txt", c.bytes);
  // Once with the normal buffer, once with a tiny one so that every line crosses a refill.
  for (auto* file : {new TextFile(), new TextFile(3)}) {
    std::unique_ptr<TextFile> owner(file);
    file->assign(path);
    file->reset();
    EXPECT_EQ(readAll(*file), c.lines) << c.name;
    // Reading past the end is harmless and yields empty lines.
    EXPECT_EQ(file->readLine(), "") << c.name;
    EXPECT_TRUE(file->eof()) << c.name;
    // Opening again rewinds.
    file->reset();
    EXPECT_EQ(readAll(*file), c.lines) << c.name;
  }
}

// CR is the only line end, and one LF directly after it is dropped, so "ab\ncd\n" is a single line
// that keeps both LFs. A line end at the end of the data opens no further line:
// "\r\n\r\nx\r\n\r\n" gives four lines, not five. Data stops at the first 0x1A. Literals such as
// "\x1A" "ef" are split because e and f are hex digits and would otherwise be read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(ReadingCase{"empty file", "", {}},
                      ReadingCase{"crlf lines", "ab\r\ncd\r\n", {"ab", "cd"}},
                      ReadingCase{"last line without end", "ab\r\ncd", {"ab", "cd"}},
                      ReadingCase{"lone lf is content", "ab\ncd\n", {"ab\ncd\n"}},
                      ReadingCase{"cr alone ends a line", "ab\rcd\r", {"ab", "cd"}},
                      ReadingCase{"only one lf goes with the cr", "ab\r\n\ncd\r\n", {"ab", "\ncd"}},
                      ReadingCase{"empty lines", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                      ReadingCase{"0x1A ends the data mid-line",
                                  "ab\r\ncd\x1A"
                                  "ef\r\ngh\r\n",
                                  {"ab", "cd"}},
                      ReadingCase{"0x1A first",
                                  "\x1A"
                                  "ab\r\n",
                                  {}},
                      ReadingCase{"0x1A right after a line end", "ab\r\n\x1A\r\n", {"ab"}},
                      ReadingCase{"lf after cr across 0x1A", "ab\r\x1A\n", {"ab"}},
                      ReadingCase{"high bytes", "\xFF\xA0\r\n\x80", {"\xFF\xA0", "\x80"}}),
    testing::CaseName());

TEST(TextFile, LinesLongerThanTheBufferAreKnownByTheirPlaceAndReadBack) {
  TempDir dir;
  const std::string longLine = "0123456789abcdefghijklmnopqrstuvwxyz0123";
  // A long line ended by CR LF across a refill, a long last line cut short by 0x1A.
  const std::string path = dir.write("long.txt", "ab\r\n" + longLine + "\r\ncd\r" + longLine +
                                                     "\x1A"
                                                     "ef");
  // The 40 characters of longLine cannot fit in 16 bytes, so readRawLine has to report the line as
  // long, while "ab" and "cd" still fit.
  TextFile file(16);
  file.assign(path);
  file.reset();
  EXPECT_EQ(file.readLine(), "ab");
  const RawLine first = file.readRawLine();
  EXPECT_TRUE(first.isLong);
  EXPECT_EQ(first.size, longLine.size());
  // "ab" and its CR LF take bytes 0 to 3, so the long line starts at 4. Its size of 40 leaves out
  // the line end.
  EXPECT_EQ(first.offset, 4u);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(file.readLine(), "cd");
  // Reading a long line back leaves the reading position where it is.
  std::string back;
  // The pieces arrive in order and join up to the whole line. This call stands between two reads
  // on purpose: the readLine after it must go on behind "cd", not behind the piece last read back.
  file.forEachPiece(first, [&](std::string_view piece) { back += piece; });
  EXPECT_EQ(back, longLine);
  // readLine returns even a line longer than the buffer in full; here 0x1A ends it, so "ef" does
  // not appear and eof is true at once.
  EXPECT_EQ(file.readLine(), longLine);
  EXPECT_TRUE(file.eof());
  EXPECT_EQ(file.readLine(), "");
}

TEST(TextFile, ReadingBackAShrunkFileFails) {
  TempDir dir;
  const std::string path = dir.write("long.txt", std::string(40, 'x') + "\r\n");
  TextFile file(8);
  file.assign(path);
  file.reset();
  const RawLine line = file.readRawLine();
  ASSERT_TRUE(line.isLong);
  // The file now holds one byte while line still describes 40, so the eight bytes asked for below
  // cannot be there. The call must throw and not hand back a partly filled piece.
  dir.write("long.txt", "x");
  unsigned char piece[8];
  EXPECT_THROW(file.readBack(line, 8, piece, sizeof piece), InOutError);
}

// "no error" matches none of the expected messages, so an action that wrongly succeeds fails the
// comparison. Exceptions of other types pass through and fail the test.
std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InOutError& e) {
    return e.what();
  }
  return "no error";
}

TEST(TextFile, FailuresCarryTheProgramsMessages) {
  TempDir dir;
  dir.write("present.txt", "x");
  const std::string folder = dir.path().string();
  struct Case {
    std::string name;
    std::string expected;
  };
  // A missing file in an existing folder is "File not found", but a missing folder on the way
  // gives "Invalid filename". The last case needs present.txt to exist, since it uses that file as
  // if it were a folder.
  const std::vector<Case> cases = {
      {folder + "/missing.txt", "File not found"},
      {folder + "/no-folder/missing.txt", "Invalid filename"},
      {folder, "File access denied"},
      {"", "File not found"},
      {folder + "/present.txt/below", "Invalid filename"},
  };
  for (const auto& c : cases) {
    TextFile file;
    file.assign(c.name);
    EXPECT_EQ(failureOf([&] { file.reset(); }), c.expected) << c.name;
  }
}

// Code 102 stands for a handle without a name, 103 for one that has a name but was not opened.
// whatever.txt need not exist, because both calls fail before any opening.
TEST(TextFile, UnboundAndUnopenedHandlesFail) {
  TextFile never;
  EXPECT_EQ(failureOf([&] { never.reset(); }), "I/O error 102");
  EXPECT_EQ(failureOf([&] { never.readLine(); }), "I/O error 102");
  TextFile bound;
  bound.assign("whatever.txt");
  EXPECT_EQ(failureOf([&] { bound.readLine(); }), "I/O error 103");
  EXPECT_EQ(failureOf([&] { bound.eof(); }), "I/O error 103");
}

TEST(TextFile, UnreadableFileIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const std::string path = dir.write("secret.txt", "x");
  chmod(path.c_str(), 0);
  TextFile file;
  file.assign(path);
  EXPECT_EQ(failureOf([&] { file.reset(); }), "File access denied");
}

TEST(InOutErrors, OperatingSystemErrorsMapToTheProgramsTexts) {
  TempDir dir;
  const std::string inFolder = (dir.path() / "x").string();
  const std::string noFolder = (dir.path() / "none" / "x").string();
  struct Case {
    int err;
    std::string path;
    std::string text;
  };
  // ENOENT alone does not decide the text: the path's folder is looked at too. inFolder lies in
  // the existing temporary folder, noFolder in "none", which is not created, and an empty path
  // counts as a missing file. Codes without a text of their own, such as 19 for EROFS, are shown
  // as numbers.
  const std::vector<Case> cases = {
      {ENOENT, inFolder, "File not found"},     {ENOENT, noFolder, "Invalid filename"},
      {ENOENT, "", "File not found"},           {ENOTDIR, inFolder, "Invalid filename"},
      {EACCES, inFolder, "File access denied"}, {EPERM, inFolder, "File access denied"},
      {EISDIR, inFolder, "File access denied"}, {EMFILE, inFolder, "Too many open files"},
      {ENOSPC, inFolder, "Disk full"},          {EROFS, inFolder, "I/O error 19"},
      {EIO, inFolder, "I/O error 30"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(inOutMessage(inOutCodeForErrno(c.err, c.path)), c.text) << c.err << " " << c.path;
  EXPECT_EQ(inOutMessage(100), "Read beyond end of file");
  EXPECT_EQ(inOutMessage(102), "I/O error 102");
  EXPECT_EQ(inOutMessage(131), "I/O error 131");
}

}  // namespace
}  // namespace kardyl
