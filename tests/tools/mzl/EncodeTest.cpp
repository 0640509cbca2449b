/*
 * Checks how plain text turns into a stored dictionary, first through encodeText in memory and
 * then through the whole `encode` command. Storing shifts bytes up by 5, so 0x05 becomes LF, 0x08
 * becomes CR and 0x15 becomes 0x1A; the first can be stored, while the other two must be refused
 * with file, line and column. Two tables of cases feed the parameterised tests. The command tests
 * run in a temporary folder and count its entries, since a regular output file is written under a
 * temporary name that must not be left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/Cp1251.h"
#include "lookup/DictionaryLine.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/mzl/DictionaryEncoder.h"
#include "tools/mzl/Failure.h"

namespace kardyl {
namespace {

using mzl::encodeText;
using mzl::TextForm;
using testing::cp;
using testing::storedLines;
using testing::TempDir;

struct LineCase {
  const char* name;
  std::string text;
  TextForm form;
  std::string stored;
  // gtest picks this up by argument-dependent lookup when it prints a parameter; without it a
  // failure would show the raw bytes of the struct.
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class EncodeLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(EncodeLines, StoresEveryLineShiftedWithCrLf) {
  EXPECT_EQ(encodeText(GetParam().text, GetParam().form), GetParam().stored);
}

// The same card reached from LF text, CR LF text and CP1251 text, so all three must give identical
// bytes. The empty string at the end is the blank line after the card, stored as a bare CR LF.
const std::string kCard = storedLines({"дом", "[m1][t][p]м.[/p] дом[/t]", ""});

// Empty text has no line and stores nothing, while a single LF is one empty line and stores CR LF.
// The bytes EF BB BF are skipped only in the UTF-8 form; in CP1251 they are three ordinary letters
// and signs and must be kept. The case names hold spaces and '+', which gtest does not accept in
// test names, so they reach it by way of CaseName.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeLines,
    ::testing::Values(
        LineCase{"lf", "дом\n[m1][t][p]м.[/p] дом[/t]\n\n", TextForm::Utf8, kCard},
        LineCase{"crlf", "дом\r\n[m1][t][p]м.[/p] дом[/t]\r\n\r\n", TextForm::Utf8, kCard},
        LineCase{"cp1251", cp("дом\n[m1][t][p]м.[/p] дом[/t]\n\n"), TextForm::Cp1251, kCard},
        LineCase{"byte order mark skipped",
                 "\xEF\xBB\xBF"
                 "a\n",
                 TextForm::Utf8, storedLines({"a"})},
        LineCase{"cp1251 has no byte order mark",
                 "\xEF\xBB\xBF"
                 "a\n",
                 TextForm::Cp1251, storedLines({"\u043F\u00BB\u0457a"})},
        LineCase{"last line without lf", "a\nb", TextForm::Utf8, storedLines({"a", "b"})},
        LineCase{"empty text", "", TextForm::Utf8, ""},
        LineCase{"one empty line", "\n", TextForm::Utf8, storedLines({""})},
        LineCase{"u+0098 is the byte 0x98", "\u0098\n", TextForm::Utf8,
                 encodeBytes("\x98") + "\r\n"},
        LineCase{"control character stored as lf",
                 "a\n\x05"
                 "b\n",
                 TextForm::Utf8, encodeBytes("a") + "\r\n\n" + encodeBytes("b") + "\r\n"}),
    testing::CaseName());

TEST(Encode, ALineStartingWithAStoredLineFeedReadsBackWhole) {
  // Every CR is followed by exactly one LF, and that LF is the one the reader takes with it.
  TempDir dir;
  DictionaryFile file;
  // The literals are split because a hex escape takes every hex digit after it: "\x05a" would be
  // the single byte 0x5A.
  file.assign(dir.write("d.mzl", encodeText("\x05"
                                            "a\n\x05\n\x05\x05"
                                            "b\n",
                                            TextForm::Utf8)));
  file.reset();
  EXPECT_EQ(DictionaryLine(file),
            "\x05"
            "a");
  // This line is stored as LF CR LF. A reader that took more than one LF after a CR would swallow
  // the stored 0x05 here and return an empty line.
  EXPECT_EQ(DictionaryLine(file), "\x05");
  // After the previous CR come three LFs: the first closes that line, the other two are the 0x05
  // bytes of this one.
  EXPECT_EQ(DictionaryLine(file),
            "\x05\x05"
            "b");
  EXPECT_TRUE(file.eof());
}

struct RefusalCase {
  const char* name;
  std::string text;
  TextForm form;
  std::string message;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class EncodeRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Only mzl::Failure is caught, so any other exception still fails the test. The message is
// compared whole, which pins the wording as well as the position.
TEST_P(EncodeRefusals, NameFileLineAndColumn) {
  try {
    // The name only goes into the message; no such file is created.
    encodeText(GetParam().text, GetParam().form, "plain.txt");
    // FAIL() returns from the test instead of throwing, so the handler below cannot hide it.
    FAIL() << "expected a refusal";
  } catch (const mzl::Failure& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Columns count from 1 in characters, not bytes: in "кот " plus U+65E5 the last character is at
// column 5, though ten bytes of UTF-8 start with seven for the first four. A malformed sequence is
// placed at its first byte. C0 AF and C1 81 are two-byte spellings of '/' and 'A', F4 90 80 80
// would be U+110000 and ED A0 80 would be U+D800; UTF-8 allows none of them. The last two cases
// swap the same two characters to show that position, not the kind of problem, decides which is
// told.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeRefusals,
    ::testing::Values(
        RefusalCase{"backspace would be a cr", "ok\nаб\bв\n", TextForm::Utf8,
                    "plain.txt:2:3: U+0008 cannot be stored: it would be read as a line end"},
        RefusalCase{"u+0015 would be 0x1a", "\x15", TextForm::Utf8,
                    "plain.txt:1:1: U+0015 cannot be stored: it would be read as the end of the "
                    "data"},
        RefusalCase{"cp1251 byte named as a byte", "\xE0\x08", TextForm::Cp1251,
                    "plain.txt:1:2: byte 0x08 cannot be stored: it would be read as a line end"},
        RefusalCase{"lone cr", "a\nb\rc\n", TextForm::Utf8,
                    "plain.txt:2:2: CR inside a line (lines end with LF or CR LF)"},
        RefusalCase{"cr at the very end", "ab\r", TextForm::Cp1251,
                    "plain.txt:1:3: CR inside a line (lines end with LF or CR LF)"},
        RefusalCase{"outside cp1251, column in characters", "\n\nкот \u65E5", TextForm::Utf8,
                    "plain.txt:3:5: U+65E5 is not in CP1251"},
        RefusalCase{"broken utf-8",
                    "ая\xFF"
                    "b",
                    TextForm::Utf8, "plain.txt:1:3: broken UTF-8"},
        RefusalCase{"overlong utf-8", "\xC0\xAF", TextForm::Utf8, "plain.txt:1:1: broken UTF-8"},
        RefusalCase{"overlong letter",
                    "\xC1\x81"
                    "bc\t0x302010\t0xF0F0F0\n",
                    TextForm::Utf8, "plain.txt:1:1: broken UTF-8"},
        RefusalCase{"past U+10FFFF", "ab\xF4\x90\x80\x80", TextForm::Utf8,
                    "plain.txt:1:3: broken UTF-8"},
        RefusalCase{"surrogate", "a\xED\xA0\x80", TextForm::Utf8, "plain.txt:1:2: broken UTF-8"},
        RefusalCase{"cut-off sequence", "аб\xD0", TextForm::Utf8, "plain.txt:1:3: broken UTF-8"},
        RefusalCase{"the first problem in a line wins", "a\b\u65E5", TextForm::Utf8,
                    "plain.txt:1:2: U+0008 cannot be stored: it would be read as a line end"},
        RefusalCase{"the first problem in a line wins, other order", "\u65E5\b", TextForm::Utf8,
                    "plain.txt:1:1: U+65E5 is not in CP1251"}),
    testing::CaseName());

// gtest builds a new fixture for each test, so every test starts with an empty folder and the
// entry counts are exact.
class EncodeCommand : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir.path() / name).string(); }
  // Counts direct entries only; a link, a FIFO or a folder counts as one, just like a file.
  std::size_t filesInDir() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
  }
  TempDir dir;
};

TEST_F(EncodeCommand, WritesTheDictionary) {
  const std::string plain = dir.write("p.txt", "дом\n[m1][t]house[/t]\n\n");
  const auto run = testing::runMzl({"encode", plain, path("d.mzl")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read("d.mzl"), storedLines({"дом", "[m1][t]house[/t]", ""}));
  // p.txt and d.mzl; a leftover temporary file would make it 3.
  EXPECT_EQ(filesInDir(), 2u);
}

TEST_F(EncodeCommand, RefusalLeavesNothingBehindAndKeepsTheOldFile) {
  const std::string plain = dir.write("p.txt", "дом\n[m1][t]\x15[/t]\n\n");
  // No file yet: none afterwards.
  auto run = testing::runMzl({"encode", plain, path("new.mzl")});
  EXPECT_EQ(run.status, 2);
  // "[m1]" and "[t]" take columns 1 to 7, so the refused character is at 8. Refusals start with
  // the input's name, without the "mzl: " that file errors carry.
  EXPECT_EQ(run.err, plain +
                         ":2:8: U+0015 cannot be stored: it would be read as the end of the "
                         "data\n");
  EXPECT_FALSE(std::filesystem::exists(path("new.mzl")));
  EXPECT_EQ(filesInDir(), 1u);
  // An existing file keeps its contents.
  dir.write("old.mzl", "old");
  run = testing::runMzl({"encode", plain, path("old.mzl")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(dir.read("old.mzl"), "old");
  EXPECT_EQ(filesInDir(), 2u);
}

TEST_F(EncodeCommand, ReplacingKeepsPermissionsAndFollowsLinks) {
  const std::string plain = dir.write("p.txt", "a\n");
  const std::string target = dir.write("d.mzl", "old");
  ::chmod(target.c_str(), 0640);
  // Renaming onto the link itself would replace the link and leave d.mzl old, so the output path
  // has to be resolved first.
  std::filesystem::create_symlink(target, path("link.mzl"));
  EXPECT_EQ(testing::runMzl({"encode", plain, path("link.mzl")}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.mzl")));
  EXPECT_EQ(dir.read("d.mzl"), storedLines({"a"}));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions, including set-id and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(filesInDir(), 3u);
}

TEST_F(EncodeCommand, FileErrorsNameTheFile) {
  const std::string missing = path("missing.txt");
  auto run = testing::runMzl({"encode", missing, path("d.mzl")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + missing + ": File not found\n");
  // The input fails before anything is left at the output's place.
  EXPECT_EQ(filesInDir(), 0u);

  const std::string plain = dir.write("p.txt", "a\n");
  const std::string nowhere = path("no-such-folder/d.mzl");
  run = testing::runMzl({"encode", plain, nowhere});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + nowhere + ": Invalid filename\n");

  // A folder in place of the output: the rename fails and the temporary file goes.
  std::filesystem::create_directory(path("folder.mzl"));
  run = testing::runMzl({"encode", plain, path("folder.mzl")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + path("folder.mzl") + ": File access denied\n");
  // p.txt and the folder itself.
  EXPECT_EQ(filesInDir(), 2u);
}

TEST_F(EncodeCommand, ReadsCp1251WithTheFlag) {
  const std::string plain = dir.write("p.txt", cp("кот\r\n"));
  EXPECT_EQ(testing::runMzl({"encode", "--cp1251", plain, path("d.mzl")}).status, 0);
  EXPECT_EQ(dir.read("d.mzl"), storedLines({"кот"}));
  // The same bytes read as UTF-8 are broken.
  const auto run = testing::runMzl({"encode", plain, path("e.mzl")});
  EXPECT_EQ(run.status, 2);
  // The first byte, 0xEA, opens a three-byte UTF-8 sequence, but 0xEE after it is no continuation
  // byte.
  EXPECT_EQ(run.err, plain + ":1:1: broken UTF-8\n");
}

// An output that exists and is no regular file is written into and stays what it was.
TEST_F(EncodeCommand, AFifoAsOutputIsWrittenIntoNotReplaced) {
  const std::string plain = dir.write("p.txt", "a\n");
  const std::string fifo = path("out.mzl");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // The reader must be open before the command runs, or the writer would have no partner and could
  // block; O_NONBLOCK lets this open return without waiting for a writer.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(testing::runMzl({"encode", plain, fifo}).status, 0);
  std::string got(64, '\0');
  const ssize_t n = ::read(reader, got.data(), got.size());
  ::close(reader);
  // A failed or empty read becomes an empty string, so the comparison below fails cleanly instead
  // of using a negative size.
  got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  EXPECT_EQ(got, storedLines({"a"}));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(filesInDir(), 2u);
}

TEST_F(EncodeCommand, AFullDeviceSaysDiskFullOnceAndStaysADevice) {
  const std::string plain = dir.write("p.txt", "a\n");
  const std::string full = path("full");
  // On Linux, character device 1:7 is the one whose writes fail with ENOSPC. Making a node needs
  // privileges, hence the skip.
  if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make device nodes";
  for (const char* command : {"encode", "decode"}) {
    // The std::string makes this compare text; two char pointers would compare addresses.
    const std::string input =
        command == std::string("encode") ? plain : dir.write("d.mzl", storedLines({"a", ""}));
    const auto run = testing::runMzl({command, input, full});
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_EQ(run.err, "mzl: " + full + ": Disk full\n") << command;
    EXPECT_TRUE(std::filesystem::is_character_file(full)) << command;
  }
}

TEST_F(EncodeCommand, ADanglingLinkIsFollowedAndStaysALink) {
  const std::string plain = dir.write("p.txt", "a\n");
  // The target is relative, so it resolves against the link's folder and not the working
  // directory.
  std::filesystem::create_symlink("real.mzl", path("link.mzl"));
  EXPECT_EQ(testing::runMzl({"encode", plain, path("link.mzl")}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.mzl")));
  EXPECT_EQ(dir.read("real.mzl"), storedLines({"a"}));
  EXPECT_EQ(filesInDir(), 3u);
}

TEST_F(EncodeCommand, OutputNamesUpTo255BytesWork) {
  const std::string plain = dir.write("p.txt", "a\n");
  // 255 bytes is the usual Linux limit for one name. A temporary name made by appending to the
  // output's name would not fit at 255, nor at 245 once the suffix passes 10 bytes.
  for (const std::size_t length : {245u, 255u}) {
    const std::string name(length, 'd');
    dir.write(name, "old");
    const auto run = testing::runMzl({"encode", plain, (dir.path() / name).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read(name), storedLines({"a"})) << length;
  }
  EXPECT_EQ(filesInDir(), 3u);
}

}  // namespace
}  // namespace kardyl
