/*
 * Pins down how settings are stored in a six-line text file: four switches, a dictionary path and
 * a scheme number. Table-driven suites feed exact bytes to parseSchemeIndex and
 * SettingsFile::read, or compare what SettingsFile::write produced byte for byte and read it back
 * through the same handle. The single tests build a situation in a fresh TempDir, bind a
 * SettingsFile to it with assign, and then check the result or the error code that codeOf
 * extracts, where 0 stands for success. After writes, many of them also list the folder, so a
 * leftover temporary file fails the test as surely as wrong content. Tests that need an
 * unprivileged user do the write in a child process and receive the code as its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/Error.h"
#include "settings/SettingsFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinCpuTime.h"
#include "tests/support/WithinMemory.h"

namespace kardyl {
namespace {

namespace fs = std::filesystem;
using testing::CaseName;
using testing::codeOf;
using testing::folderEntries;
using testing::TempDir;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// "Слоўнік" in CP1251: paths keep their bytes untouched.
const std::string kCyrillicPath = "c:\\\xD1\xEB\xEE\xA2\xED\xB3\xEA\\br.mzl";

// ---- line 6 -------------------------------------------------------------------------------

struct IndexCase {
  // The name reaches gtest through CaseName(), and gtest requires the resulting test names to
  // differ within one suite, so a new row needs its own text here.
  const char* name;
  std::string line;
  std::int32_t index;
  // gtest finds this overload by argument lookup and prints the case name in its messages in place
  // of a dump of the object's bytes.
  friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

class SchemeIndexLine : public ::testing::TestWithParam<IndexCase> {};

// The function returns a number for malformed text too, so there is no error path to test: text
// without usable leading digits gives 0, and the quoted line is added to the message to make stray
// spaces and tabs visible.
TEST_P(SchemeIndexLine, ConvertsLikeTheStoredNumber) {
  EXPECT_EQ(parseSchemeIndex(GetParam().line), GetParam().index) << '"' << GetParam().line << '"';
}

// A line that converts completely keeps its sign, while one with trailing text yields the
// magnitude of its leading digits: "-3" gives -3 but " -3x" gives 3. That explains "-2147483648x":
// without the sign, 2147483648 is one above the largest value and becomes kMax. Hex is clamped in
// the same way, so "$FFFFFFFF" is kMax and does not wrap to -1. A sign before the dollar stops the
// conversion at once and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, SchemeIndexLine,
    ::testing::Values(
        IndexCase{"empty", "", 0}, IndexCase{"zero", "0", 0}, IndexCase{"plain", "5", 5},
        IndexCase{"negative", "-3", -3}, IndexCase{"plus sign", "+4", 4},
        IndexCase{"leading zeros", "007", 7}, IndexCase{"leading spaces", "   7", 7},
        IndexCase{"leading tab is not a space", "\t5", 0}, IndexCase{"hex", "$1F", 31},
        IndexCase{"hex lower case", "$1f", 31}, IndexCase{"hex after spaces", "  $a", 10},
        IndexCase{"partial drops the sign", " -3x", 3},
        IndexCase{"trailing space is partial", "-12 ", 12}, IndexCase{"partial hex", "$1G", 1},
        IndexCase{"exponent is partial", "1e3", 1},
        IndexCase{"decimal stops at hex letter", "12ab", 12}, IndexCase{"sign alone", "-", 0},
        IndexCase{"dollar alone", "$", 0}, IndexCase{"sign before dollar", "-$1F", 0},
        IndexCase{"two signs", "--1", 0}, IndexCase{"word", "yes", 0},
        IndexCase{"space inside", "1 2", 1},
        // The ends of the range convert exactly; beyond them the nearest end is taken.
        IndexCase{"largest", "2147483647", kMax}, IndexCase{"smallest", "-2147483648", kMin},
        IndexCase{"just too large", "2147483648", kMax},
        IndexCase{"just too small", "-2147483649", kMin},
        IndexCase{"far too large", "99999999999999999999999999999999", kMax},
        IndexCase{"far too small", "-99999999999999999999999999999999", kMin},
        IndexCase{"largest hex", "$7FFFFFFF", kMax},
        IndexCase{"hex beyond range", "$FFFFFFFF", kMax},
        IndexCase{"partial beyond range", "-2147483648x", kMax},
        IndexCase{"long partial", "99999999999999999999 ", kMax}),
    CaseName());

// ---- reading ------------------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string bytes;
  bool splash, confirm, append, save;
  std::string path;
  std::int32_t index;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadingSettings : public ::testing::TestWithParam<ReadCase> {};

// Both reads go through one handle, so the second also proves that each read starts again at the
// top of the file and does not continue where the previous one stopped.
TEST_P(ReadingSettings, GivesTheStoredValues) {
  const ReadCase& c = GetParam();
  TempDir dir;
  SettingsFile file;
  file.assign(dir.write("options.ini", c.bytes));

  const auto withIndex = file.read(true);
  ASSERT_TRUE(withIndex.has_value());
  const SettingsValues& v = withIndex->values;
  EXPECT_EQ(v.showSplash, c.splash);
  EXPECT_EQ(v.confirmExit, c.confirm);
  EXPECT_EQ(v.appendResults, c.append);
  EXPECT_EQ(v.saveSettings, c.save);
  EXPECT_EQ(v.dictionaryPath, c.path);
  EXPECT_EQ(withIndex->schemeIndex, std::optional<std::int32_t>(c.index));

  const auto withoutIndex = file.read(false);
  ASSERT_TRUE(withoutIndex.has_value());
  EXPECT_FALSE(withoutIndex->schemeIndex.has_value());
  EXPECT_EQ(withoutIndex->values.dictionaryPath, c.path);
  EXPECT_EQ(withoutIndex->values.saveSettings, c.save);
}

// A switch is on when its line is exactly "1"; "1 " and " 1" are both off. CR LF or a lone CR ends
// a line, a lone LF does not, so the LF-only file is one long first line that turns nothing on and
// leaves the path empty. Byte 0x1A ends the data but keeps what precedes it: in "1\r\n1\x1A" the
// second switch is still on, while the third and later lines count as missing.
INSTANTIATE_TEST_SUITE_P(
    Settings, ReadingSettings,
    ::testing::Values(
        ReadCase{"six lines", "1\r\n2\r\n1\r\n2\r\nc:\\dict\\br.mzl\r\n4\r\n", true, false, true,
                 false, "c:\\dict\\br.mzl", 4},
        ReadCase{"all on", "1\r\n1\r\n1\r\n1\r\nd:\\br.txt\r\n0\r\n", true, true, true, true,
                 "d:\\br.txt", 0},
        ReadCase{"five lines give index 0", "2\r\n1\r\n1\r\n1\r\np\r\n", false, true, true, true,
                 "p", 0},
        ReadCase{"only yes means nothing", "yes\r\n0\r\n2\r\n 1\r\np\r\n1\r\n", false, false, false,
                 false, "p", 1},
        ReadCase{"switch with trailing space", "1 \r\n1\r\n1\r\n1\r\np\r\n1\r\n", false, true, true,
                 true, "p", 1},
        ReadCase{"empty file", "", false, false, false, false, "", 0},
        ReadCase{"two lines", "1\r\n1\r\n", true, true, false, false, "", 0},
        ReadCase{"last line without end", "1\r\n1\r\n1\r\n1\r\np\r\n12", true, true, true, true,
                 "p", 12},
        ReadCase{"hex index", "1\r\n1\r\n1\r\n1\r\np\r\n$1F\r\n", true, true, true, true, "p", 31},
        ReadCase{"partial index", "1\r\n1\r\n1\r\n1\r\np\r\n -3x\r\n", true, true, true, true, "p",
                 3},
        ReadCase{"empty line 6", "1\r\n1\r\n1\r\n1\r\np\r\n\r\n", true, true, true, true, "p", 0},
        ReadCase{"lf-only file is one line", "1\n1\n1\n1\np\n3\n", false, false, false, false, "",
                 0},
        ReadCase{"lone cr ends lines", "1\r1\r2\r1\rp\r2\r", true, true, false, true, "p", 2},
        ReadCase{"path kept exactly", "2\r\n2\r\n2\r\n2\r\n " + kCyrillicPath + " \r\n1\r\n", false,
                 false, false, false, " " + kCyrillicPath + " ", 1},
        ReadCase{"lone lf inside path", "1\r\n1\r\n1\r\n1\r\na\nb\r\n1\r\n", true, true, true, true,
                 "a\nb", 1},
        ReadCase{"end-of-data byte stops reading", "1\r\n1\x1A\r\n1\r\n1\r\np\r\n5\r\n", true, true,
                 false, false, "", 0},
        ReadCase{"lines after line 6 ignored", "1\r\n1\r\n1\r\n1\r\np\r\n6\r\n7\r\n8\r\n", true,
                 true, true, true, "p", 6}),
    CaseName());

// Absence is an ordinary result, not an error: read returns an empty optional and throws nothing,
// unlike a handle that was not bound to a name.
TEST(SettingsFile, MissingFileGivesNothing) {
  TempDir dir;
  SettingsFile file;
  file.assign((dir.path() / "options.ini").string());
  EXPECT_FALSE(file.read(true).has_value());
  EXPECT_FALSE(file.read(false).has_value());
}

// Opening a directory for reading can succeed on POSIX systems and fail only at the first read, so
// this outcome has to match that of a missing file even though the name exists.
TEST(SettingsFile, FolderOfThatNameIsNoSettingsFile) {
  TempDir dir;
  fs::create_directory(dir.path() / "options.ini");
  SettingsFile file;
  file.assign((dir.path() / "options.ini").string());
  EXPECT_FALSE(file.read(true).has_value());
}

TEST(SettingsFile, UnboundHandleFailsToReadAndWrite) {
  SettingsFile file;
  EXPECT_EQ(codeOf([&] { file.read(true); }), io::kNotAssigned);
  EXPECT_EQ(codeOf([&] { file.write({}, 0); }), io::kNotAssigned);
  try {
    file.read(false);
    // Reached only when read returns normally, which would mean that the unbound handle went
    // unnoticed.
    FAIL();
  } catch (const InOutError& e) {
    EXPECT_STREQ(e.what(), "I/O error 102");
  }
}

// ---- writing ------------------------------------------------------------------------------

struct WriteCase {
  const char* name;
  SettingsValues values;
  std::int32_t index;
  // The complete expected file, line ends included, so an extra or missing CR LF at the end is a
  // failure.
  std::string bytes;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

SettingsValues make(bool splash, bool confirm, bool append, bool save, std::string path) {
  SettingsValues v;
  v.showSplash = splash;
  v.confirmExit = confirm;
  v.appendResults = append;
  v.saveSettings = save;
  v.dictionaryPath = std::move(path);
  return v;
}

class WritingSettings : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritingSettings, WritesExactlySixLinesAndReadsThemBack) {
  const WriteCase& c = GetParam();
  TempDir dir;
  SettingsFile file;
  file.assign((dir.path() / "options.ini").string());
  file.write(c.values, c.index);
  EXPECT_EQ(dir.read("options.ini"), c.bytes);

  const auto back = file.read(true);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->values.showSplash, c.values.showSplash);
  EXPECT_EQ(back->values.confirmExit, c.values.confirmExit);
  EXPECT_EQ(back->values.appendResults, c.values.appendResults);
  EXPECT_EQ(back->values.saveSettings, c.values.saveSettings);
  EXPECT_EQ(back->values.dictionaryPath, c.values.dictionaryPath);
  EXPECT_EQ(back->schemeIndex, std::optional<std::int32_t>(c.index));
  // A write may go through a second file, but nothing besides the settings file may remain once it
  // has returned.
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WritingSettings,
    ::testing::Values(
        WriteCase{"defaults", SettingsValues{}, 0, "2\r\n1\r\n1\r\n2\r\nd:\\br.txt\r\n0\r\n"},
        WriteCase{"all on", make(true, true, true, true, "p"), 3, "1\r\n1\r\n1\r\n1\r\np\r\n3\r\n"},
        WriteCase{"all off", make(false, false, false, false, "p"), 10,
                  "2\r\n2\r\n2\r\n2\r\np\r\n10\r\n"},
        WriteCase{"negative index", make(true, false, true, false, "p"), -3,
                  "1\r\n2\r\n1\r\n2\r\np\r\n-3\r\n"},
        WriteCase{"largest index", make(true, true, true, true, "p"), kMax,
                  "1\r\n1\r\n1\r\n1\r\np\r\n2147483647\r\n"},
        WriteCase{"smallest index", make(true, true, true, true, "p"), kMin,
                  "1\r\n1\r\n1\r\n1\r\np\r\n-2147483648\r\n"},
        WriteCase{"empty path", make(false, true, true, true, ""), 1,
                  "2\r\n1\r\n1\r\n1\r\n\r\n1\r\n"},
        WriteCase{"path bytes unchanged", make(false, true, true, true, " " + kCyrillicPath), 2,
                  "2\r\n1\r\n1\r\n1\r\n " + kCyrillicPath + "\r\n2\r\n"}),
    CaseName());

TEST(SettingsFile, WriteReplacesALongerFileWhole) {
  TempDir dir;
  const std::string path = dir.write("options.ini", std::string(5000, 'x') + "\r\n");
  SettingsFile file;
  file.assign(path);
  file.write(make(true, true, true, true, "p"), 1);
  EXPECT_EQ(dir.read("options.ini"), "1\r\n1\r\n1\r\n1\r\np\r\n1\r\n");
}

// The working folder belongs to the whole process, so the write and both reads must happen between
// the two current_path calls.
TEST(SettingsFile, RelativeNameWorksInTheWorkingFolder) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  SettingsFile file;
  file.assign(kSettingsFileName);
  EXPECT_FALSE(file.read(true).has_value());
  file.write(make(true, false, true, true, "br.mzl"), 2);
  const auto back = file.read(true);
  // Restored before the assertions, because a failing ASSERT returns from the test at once and
  // would leave later tests running inside a folder that TempDir removes.
  fs::current_path(before);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->values.dictionaryPath, "br.mzl");
  EXPECT_EQ(back->schemeIndex, std::optional<std::int32_t>(2));
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
}

// Replacing a file by renaming a new one over its name would turn the link into a plain file and
// could change the mode. The link must survive, its target must receive the new content, and 0640
// must stay as it was.
TEST(SettingsFile, WriteKeepsPermissionsAndFollowsALink) {
  TempDir dir;
  const std::string real = dir.write("real.ini", "old\r\n");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real.ini", dir.path() / "options.ini");
  SettingsFile file;
  file.assign((dir.path() / "options.ini").string());
  file.write(make(true, true, true, true, "p"), 1);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "options.ini"));
  EXPECT_EQ(dir.read("real.ini"), "1\r\n1\r\n1\r\n1\r\np\r\n1\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file-type bits that st_mode also carries, leaving the permission bits for
  // the comparison.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// ---- failed writes ------------------------------------------------------------------------

TEST(SettingsFile, FolderThatDoesNotExistFailsWithInvalidName) {
  TempDir dir;
  SettingsFile file;
  file.assign((dir.path() / "missing" / "options.ini").string());
  EXPECT_EQ(codeOf([&] { file.write({}, 0); }), io::kPathNotFound);
  // The failed write must not create the folder it was looking for.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// An empty folder can be deleted by a plain remove call, whereas one with content cannot, so the
// two cases could end differently in code that clears the name first. Both must be refused, with
// the folder and its content left in place.
TEST(SettingsFile, FolderNamedLikeTheFileIsNotReplaced) {
  for (const bool withContent : {false, true}) {
    TempDir dir;
    fs::create_directory(dir.path() / "options.ini");
    if (withContent) dir.write("options.ini/keep", "k");
    SettingsFile file;
    file.assign((dir.path() / "options.ini").string());
    EXPECT_EQ(codeOf([&] { file.write({}, 0); }), io::kAccessDenied) << withContent;
    EXPECT_TRUE(fs::is_directory(dir.path() / "options.ini"));
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
    if (withContent) {
      EXPECT_EQ(dir.read("options.ini/keep"), "k");
    }
  }
}

// Renaming over a file needs write access to the folder and not to the file, and root may open a
// 0444 file for writing anyway. The refusal therefore has to come from looking at the file's mode,
// not from waiting for a system call to fail.
TEST(SettingsFile, AReadOnlyFileIsNotReplacedEvenByAPrivilegedProcess) {
  TempDir dir;
  const std::string old = "1\r\n1\r\n1\r\n1\r\nold\r\n4\r\n";
  const std::string path = dir.write("options.ini", old);
  ::chmod(path.c_str(), 0444);
  SettingsFile file;
  file.assign(path);
  EXPECT_EQ(codeOf([&] { file.write({}, 0); }), io::kAccessDenied);
  EXPECT_EQ(dir.read("options.ini"), old);
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
}

// A plain open for writing on a FIFO without a reader blocks, so the file type has to be checked
// before such an open; a test that hangs here points to that order.
TEST(SettingsFile, AFifoOrDeviceOfThatNameIsRefusedAndStays) {
  TempDir dir;
  const std::string path = (dir.path() / "options.ini").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
  SettingsFile file;
  file.assign(path);
  EXPECT_EQ(codeOf([&] { file.write({}, 0); }), io::kAccessDenied);
  EXPECT_TRUE(fs::is_fifo(path));
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
}

// In a folder that takes no new file the settings are rewritten in place, when the file itself
// may be written. Root passes every permission, so the saving child runs as nobody.
TEST(SettingsFile, AClosedFolderRewritesTheFileInPlaceOrRefusesAReadOnlyOne) {
  // The top folder is opened to 0755 because the child runs as another user and must be able to
  // pass through it.
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::string old = "1\r\n1\r\n1\r\n1\r\nold\r\n4\r\n";
  for (const mode_t mode : {mode_t{0666}, mode_t{0444}}) {
    const std::string name = mode == 0666 ? "writable" : "read-only";
    const fs::path folder = dir.path() / name;
    fs::create_directory(folder);
    // The file is created before its folder is closed with 0555, since an unprivileged test
    // process could not create it afterwards.
    const std::string path = dir.write(name + "/options.ini", old);
    ::chmod(path.c_str(), mode);
    ::chmod(folder.c_str(), 0555);
    SettingsFile file;
    file.assign(path);
    // The value returned by the lambda becomes the child's exit status, which is how the error
    // code crosses the process boundary; objects changed in the child are not changed here.
    const auto end = testing::runInChild(
        [&] { return codeOf([&] { file.write(make(true, false, true, true, "new"), 3); }); },
        /*unprivileged=*/true);
    // If the child died from a signal its status means nothing, so this is checked first and the
    // signal is reported.
    ASSERT_TRUE(end.exited) << end.signal;
    if (mode == 0666) {
      EXPECT_EQ(end.status, 0);
      EXPECT_EQ(dir.read("writable/options.ini"), "1\r\n2\r\n1\r\n1\r\nnew\r\n3\r\n");
    } else {
      EXPECT_EQ(end.status, io::kAccessDenied);
      EXPECT_EQ(dir.read("read-only/options.ini"), old);
    }
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"options.ini"}) << mode;
  }
}

// The file-size limit makes the write fail after its first bytes, the way a full disk would.
class FileSizeLimit {
 public:
  // By default SIGXFSZ kills the process, so it is ignored before the limit is set; a write beyond
  // the limit then returns an error instead. Just the soft limit is lowered: the hard one stays,
  // which lets an unprivileged process raise the soft limit again in the destructor. The limit
  // covers every file the process writes, so the object should live no longer than the write under
  // test.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse order: the limit is lifted while the signal is still ignored, so there is no
  // moment when a write could meet the limit with the default handler active.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the saved limit and handler a second time, possibly while the original is
  // still meant to be in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// The new content is 117 bytes (12 for the switches, 102 for the path line, 3 for the number), so
// a limit of 10 stops it inside the switches. The old file must be untouched, which rules out
// truncating it before the new content is completely written.
TEST(SettingsFile, WriteFailingPartWayKeepsTheOldFileIntact) {
  TempDir dir;
  const std::string old = "1\r\n2\r\n1\r\n1\r\n" + kCyrillicPath + "\r\n4\r\n";
  const std::string path = dir.write("options.ini", old);
  SettingsFile file;
  file.assign(path);
  int code = 0;
  {
    // The inner block ends the limit before the checks run, so they work under normal conditions.
    FileSizeLimit limit(10);
    code = codeOf([&] { file.write(make(false, false, false, false, std::string(100, 'p')), 9); });
  }
  EXPECT_EQ(code, io::kDiskFull);
  EXPECT_EQ(dir.read("options.ini"), old);
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"options.ini"});
  // The old settings still read as before.
  const auto back = file.read(true);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->values.dictionaryPath, kCyrillicPath);
  EXPECT_EQ(back->schemeIndex, std::optional<std::int32_t>(4));
}

// The same failure in a folder that takes no new file, where the file is rewritten in place.
TEST(SettingsFile, AnInPlaceWriteFailingPartWayKeepsTheOldSettings) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const fs::path folder = dir.path() / "closed";
  fs::create_directory(folder);
  const std::string old = "1\r\n2\r\n1\r\n1\r\n" + kCyrillicPath + "\r\n4\r\n";
  const std::string path = dir.write("closed/options.ini", old);
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  SettingsFile file;
  file.assign(path);
  const auto end = testing::runInChild(
      [&] {
        // The old content is 34 bytes, so the limit is 44: too small for the 117 new bytes, yet
        // large enough for the old ones to be put back under the same limit. It is set inside the
        // child, so the parent's own limit stays as it was.
        FileSizeLimit limit(old.size() + 10);
        return codeOf(
            [&] { file.write(make(false, false, false, false, std::string(100, 'p')), 9); });
      },
      /*unprivileged=*/true);
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(end.exited) << end.signal;
  EXPECT_EQ(end.status, io::kDiskFull);
  EXPECT_EQ(dir.read("closed/options.ini"), old);
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"options.ini"});
}

// ---- files of any size --------------------------------------------------------------------

TEST(SettingsFile, APathLongerThanAnyTheSystemTakesIsAnInvalidName) {
  TempDir dir;
  const std::string longest(kLongestPath, 'p');
  SettingsFile file;
  file.assign(dir.write("options.ini", "1\r\n1\r\n1\r\n1\r\n" + longest + "\r\n2\r\n"));
  const auto kept = file.read(true);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->values.dictionaryPath, longest);
  EXPECT_EQ(kept->schemeIndex, std::optional<std::int32_t>(2));
  file.assign(dir.write("options.ini", "1\r\n1\r\n1\r\n1\r\n" + longest + "p\r\n2\r\n"));
  EXPECT_EQ(codeOf([&] { file.read(true); }), io::kPathNotFound);
}

// Read a line at a time, a refused line leaves the lines before it taken and the later ones as
// they were.
TEST(SettingsFile, ARefusedLineKeepsTheLinesBeforeIt) {
  TempDir dir;
  SettingsFile file;
  file.assign(dir.write("options.ini", "1\r\n2\r\n2\r\n1\r\n" +
                                           std::string(kLongestPath + 1, 'p') + "\r\n7\r\n"));
  StoredSettings into;
  // A marker that differs from the default path, so that clearing or resetting the field before
  // the refusal would show.
  into.values.dictionaryPath = "held";
  EXPECT_THROW(file.read(true, into), RefusedSettingsLine);
  EXPECT_TRUE(into.values.showSplash);
  EXPECT_FALSE(into.values.confirmExit);
  EXPECT_FALSE(into.values.appendResults);
  EXPECT_TRUE(into.values.saveSettings);
  EXPECT_EQ(into.values.dictionaryPath, "held");
  EXPECT_FALSE(into.schemeIndex.has_value());
}

// Lines far longer than the reader's buffer are looked at in pieces: a switch line that merely
// begins with "1" is off, and a scheme line of many spaces still gives its number.
TEST(SettingsFile, LongLinesAreReadInPieces) {
  TempDir dir;
  SettingsFile file;
  // Together the two long lines take about 200,000 bytes and must fit within kSettingsBytesRead;
  // with a smaller value the scheme line would be cut off and its number lost. The "-12" arrives
  // after many pieces of spaces, and its sign must still count.
  file.assign(dir.write("options.ini", "1" + std::string(100'000, ' ') +
                                           "\r\n1\r\n1\r\n1\r\np\r\n" + std::string(100'000, ' ') +
                                           "-12\r\n"));
  const auto back = file.read(true);
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->values.showSplash);
  EXPECT_TRUE(back->values.confirmExit);
  EXPECT_EQ(back->schemeIndex, std::optional<std::int32_t>(-12));
}

// A huge settings file (512 MiB of nothing, sparse) reads in the memory of a small buffer, whether
// the long line is a switch or the path.
TEST(SettingsFile, AHugeFileReadsInBoundedMemory) {
  struct Case {
    std::string head;
    std::string tail;
    int code;
  };
  for (const Case& c :
       {Case{"1\r\n", "", 0}, Case{"1\r\n1\r\n1\r\n1\r\n", "\r\n2\r\n", io::kPathNotFound}}) {
    TempDir dir;
    const std::string path = dir.write("options.ini", c.head);
    // Extending a file with truncate fills it with NULs that occupy no disk space on file systems
    // with sparse files, which keeps a 512 MiB file cheap to make.
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 29), 0);
    // Append mode puts the tail after the extended size; the first case has an empty tail and
    // writes nothing.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.tail.data(), 1, c.tail.size(), f);
    std::fclose(f);
    SettingsFile file;
    file.assign(path);
    // The allowance of 256 MiB is half the file's size, so loading the file whole, or collecting
    // the long line in a string, would exceed it.
    EXPECT_TRUE(testing::withinMemory(std::size_t{256} << 20, [&] {
      return codeOf([&] { file.read(true); }) == c.code;
    })) << c.head.size();
  }
}

// Only the start of a huge file is read (here 1 GiB of NULs, sparse): reading it all took seconds
// at every activation. What lies past the part read counts as past the end of the file.
TEST(SettingsFile, OnlyTheStartOfAHugeFileIsRead) {
  TempDir dir;
  const std::string path = dir.write("options.ini", "1\r\n");
  ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("\r\n1\r\n1\r\n1\r\npath\r\n7\r\n", f);
  std::fclose(f);
  SettingsFile file;
  file.assign(path);
  EXPECT_TRUE(testing::withinCpuTime(1, [&] {
    const auto back = file.read(true);
    return back && back->values.showSplash && !back->values.confirmExit &&
           !back->values.saveSettings && back->values.dictionaryPath.empty() &&
           back->schemeIndex == 0;
  }));
}

// The lines of the part read are taken as they are; a line that runs on past it is a switch
// that is off, and a path longer than any.
TEST(SettingsFile, ALineRunningPastThePartReadIsCut) {
  TempDir dir;
  SettingsFile file;
  // With N for kSettingsBytesRead, the spaces fill bytes 1 to N-2, the CR is byte N-1 and the "1"
  // is byte N, the last one read. Its line end lies just outside, so the reader sees a "1" that
  // may go on. That differs from a "1" before a 0x1A byte, which counts as on.
  const std::string filler(kSettingsBytesRead - 2, ' ');
  file.assign(dir.write("options.ini", filler + "\r1\r\n1\r\n"));
  auto back = file.read(true);
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->values.showSplash);
  EXPECT_FALSE(back->values.confirmExit);  // "1" cut off from its line end is no "1"
  EXPECT_EQ(back->values.dictionaryPath, "");
  // The four switch lines take 12 bytes, so the file runs 10 bytes past the part read and the path
  // has no end within it. It is refused rather than stored in shortened form.
  file.assign(dir.write("options.ini", "1\r\n1\r\n1\r\n1\r\n" + filler));
  EXPECT_EQ(codeOf([&] { file.read(true); }), io::kPathNotFound);
}

}  // namespace
}  // namespace kardyl
