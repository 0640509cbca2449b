/*
 * Replaces the contents of files and checks both the new bytes and what is left in the folder
 * afterwards. Pipes and devices are written into or refused, regular files are swapped through a
 * temporary file, and a writable file in a closed folder is rewritten in place. Cases that change
 * limits, drop privileges or end by a signal run in a child process, whose exit status or signal
 * the parent then compares. In those children removeUnfinishedFilesOnSignals comes before the
 * first replacement, so the clean-up is in place when the signal or the size limit strikes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/Error.h"
#include "files/FileReplace.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

namespace fs = std::filesystem;
using testing::codeOf;
using testing::folderEntries;
using testing::runInChild;
using testing::TempDir;

// Uses lstat, so a link is reported as a link and not as its target. A path that can't be examined
// gives 0, which equals none of the types compared here.
mode_t typeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A device node of our own, or nothing where the system does not let us make one.
bool makeDevice(const std::string& path, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0;
}

// SIGQUIT ends a process with a core file; a test's child leaves none.
void noCoreFile() {
  // Limits last for the whole process, so this belongs in a child and not in the test process
  // itself.
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

// ---- what is not a regular file is never replaced -----------------------------------------

TEST(FileReplace, AFifoIsWrittenIntoOrRefused) {
  TempDir dir;
  const std::string fifo = (dir.path() / "out").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // The read end must be open first: opening a FIFO for writing waits for a reader. O_NONBLOCK
  // lets this open return although there is no writer yet.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  replaceFileContents(fifo, "through the pipe", OtherTargets::WriteInto);
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 16);
  EXPECT_EQ(std::string(got), "through the pipe");
  EXPECT_EQ(codeOf([&] { replaceFileContents(fifo, "x", OtherTargets::Refuse); }),
            io::kAccessDenied);
  ::close(reader);
  EXPECT_EQ(typeOf(fifo), mode_t{S_IFIFO});
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"out"});
}

TEST(FileReplace, ALinkToAnOpenPipeLikeDevStdoutWritesIntoThePipe) {
  TempDir dir;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string link = (dir.path() / "stdout").string();
  // Reading such a link gives a name like "pipe:[123]" that is no path in any folder, so the
  // target can be reached just by opening the link, not by following its text.
  fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), link);
  replaceFileContents(link, "piped", OtherTargets::WriteInto);
  char got[16] = {};
  EXPECT_EQ(::read(ends[0], got, sizeof got), 5);
  EXPECT_EQ(std::string(got), "piped");
  EXPECT_EQ(typeOf(link), mode_t{S_IFLNK});
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(FileReplace, DevicesStayDevicesAndAFullOneSaysDiskFull) {
  TempDir dir;
  const std::string null = (dir.path() / "null").string();
  const std::string full = (dir.path() / "full").string();
  // Character devices 1:3 and 1:7 are Linux's null and full devices. Making them takes privilege,
  // hence the skip.
  if (!makeDevice(null, 3) || !makeDevice(full, 7)) GTEST_SKIP() << "cannot make device nodes";
  EXPECT_EQ(codeOf([&] { replaceFileContents(null, "gone", OtherTargets::WriteInto); }), 0);
  // The full device answers each write with "no space left", which gives a disk-full error without
  // filling a disk.
  EXPECT_EQ(codeOf([&] { replaceFileContents(full, "no room", OtherTargets::WriteInto); }),
            io::kDiskFull);
  EXPECT_EQ(codeOf([&] { replaceFileContents(null, "x", OtherTargets::Refuse); }),
            io::kAccessDenied);
  EXPECT_EQ(typeOf(null), mode_t{S_IFCHR});
  EXPECT_EQ(typeOf(full), mode_t{S_IFCHR});
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"full", "null"}));
}

// ---- regular files ------------------------------------------------------------------------

TEST(FileReplace, AFileWithoutWriteBitsIsRefusedEvenWherePrivilegeWouldAllowIt) {
  TempDir dir;
  const std::string path = dir.write("kept", "old bytes");
  ::chmod(path.c_str(), 0444);
  // Root may write to a 0444 file, so a plain attempt to open it would succeed there. The refusal
  // has to come from the mode bits themselves.
  EXPECT_EQ(codeOf([&] { replaceFileContents(path, "new"); }), io::kAccessDenied);
  EXPECT_EQ(dir.read("kept"), "old bytes");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"kept"});
}

TEST(FileReplace, ReplacingKeepsOwnerGroupAndMode) {
  TempDir dir;
  const std::string path = dir.write("owned", "old");
  ::chmod(path.c_str(), 0640);
  // Giving a file to another owner takes root, so for other users the test covers just the mode.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  }
  replaceFileContents(path, "new");
  EXPECT_EQ(dir.read("owned"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
}

TEST(FileReplace, ADanglingLinkIsFollowedAndStaysALink) {
  TempDir dir;
  // The target is relative and does not exist yet, so it must be resolved against the link's
  // folder. Renaming a new file onto the link's own name would turn the link into a regular file.
  fs::create_symlink("target.clr", dir.path() / "link.clr");
  const std::string link = (dir.path() / "link.clr").string();
  replaceFileContents(link, "made", OtherTargets::WriteInto);
  EXPECT_EQ(typeOf(link), mode_t{S_IFLNK});
  EXPECT_EQ(dir.read("target.clr"), "made");
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"link.clr", "target.clr"}));
}

TEST(FileReplace, NamesUpToTheLongestTheSystemTakesWork) {
  // 255 bytes is the usual longest file name on Linux. A temporary name made by adding a suffix to
  // the full name would not fit, and 245 and 250 leave just 10 and 5 bytes of room. The first call
  // creates the file, the second replaces it.
  for (const std::size_t length : {245u, 250u, 255u}) {
    TempDir dir;
    const std::string name(length, 'n');
    const std::string path = (dir.path() / name).string();
    replaceFileContents(path, "first");
    replaceFileContents(path, "second");
    EXPECT_EQ(dir.read(name), "second") << length;
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{name}) << length;
  }
}

TEST(FileReplace, AClosedFolderRewritesAWritableFileInPlace) {
  TempDir dir;
  const fs::path folder = dir.path() / "closed";
  fs::create_directory(folder);
  const std::string path = dir.write("closed/options.ini", "old");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  const std::string fresh = (folder / "fresh").string();
  // Root would create files in the 0555 folder regardless, so the child drops its privileges. It
  // then needs 0755 on the outer folder to get through and 0666 on the file to write to it.
  const auto end = runInChild(
      [&] {
        // The statuses 1 and 2 tell the parent which of the two steps went wrong.
        if (codeOf([&] { replaceFileContents(path, "rewritten"); }) != 0) return 1;
        // With no file to rewrite, the closed folder refuses.
        if (codeOf([&] { replaceFileContents(fresh, "x"); }) != io::kAccessDenied) return 2;
        return 0;
      },
      /*unprivileged=*/true);
  ASSERT_TRUE(end.exited) << end.signal;
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(dir.read("closed/options.ini"), "rewritten");
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"options.ini"});
}

// A writable file in a folder that takes no new file, and a child (dropped to nobody) that
// rewrites it under a file-size limit of `limit` bytes.
class InPlace : public ::testing::Test {
 protected:
  // The file has to be written before the folder is closed, because a folder with mode 0555 takes
  // no new entries from an ordinary user.
  void SetUp() override {
    folder_ = dir_.path() / "closed";
    fs::create_directory(folder_);
    path_ = dir_.write("closed/options.ini", kOld);
    ::chmod(dir_.path().c_str(), 0755);
    ::chmod(path_.c_str(), 0666);
    ::chmod(folder_.c_str(), 0555);
  }
  // Gives the folder its write bit back while dir_ still exists, so that its entries can be
  // removed.
  void TearDown() override { ::chmod(folder_.c_str(), 0755); }

  // The child's exit status is the error code of the replacement, 0 for success. midway runs after
  // the write and before the commit, which is where a test can interrupt; an empty function is
  // skipped.
  testing::ChildEnd rewrite(const std::string& bytes, rlim_t limit,
                            const std::function<void(FileReplacement&)>& midway = {}) {
    return runInChild(
        [&] {
          removeUnfinishedFilesOnSignals();
          rlimit size{};
          ::getrlimit(RLIMIT_FSIZE, &size);
          // The soft limit may not exceed the hard one, or setrlimit fails. RLIM_INFINITY
          // therefore comes down to whatever the hard limit is.
          size.rlim_cur = std::min(limit, size.rlim_max);
          ::setrlimit(RLIMIT_FSIZE, &size);
          noCoreFile();
          return codeOf([&] {
            FileReplacement file(path_, OtherTargets::Refuse);
            file.write(bytes);
            if (midway) midway(file);
            file.commit();
          });
        },
        /*unprivileged=*/true);
  }

  static constexpr char kOld[] = "1\r\n1\r\n1\r\n1\r\n/home/me/br.mzl\r\n0\r\n";
  TempDir dir_;
  fs::path folder_;
  std::string path_;
};

TEST_F(InPlace, AFailedWriteKeepsTheOldBytesAndSaysDiskFull) {
  // The limit of 100 lies between the 32 old bytes and the 4000 new ones, so the old contents
  // still fit under it while the new ones can't be completed.
  const auto end = rewrite(std::string(4000, 'x'), 100);
  ASSERT_TRUE(end.exited) << end.signal;
  EXPECT_EQ(end.status, io::kDiskFull);
  EXPECT_EQ(dir_.read("closed/options.ini"), kOld);
  EXPECT_EQ(folderEntries(folder_), std::vector<std::string>{"options.ini"});
}

TEST_F(InPlace, ShorterAndLongerContentsReplaceTheOldExactly) {
  // "short" has 5 bytes against 32 old ones, so without cutting the file the old tail would
  // remain. The other text is 3 MiB and makes the file grow well past its old size.
  for (const std::string& bytes : {std::string("short"), std::string(3 << 20, 'y')}) {
    const auto end = rewrite(bytes, RLIM_INFINITY);
    ASSERT_TRUE(end.exited) << end.signal;
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(dir_.read("closed/options.ini"), bytes);
  }
}

TEST_F(InPlace, AnEndingSignalHalfWayLeavesTheOldBytes) {
  // The signal comes after write and before commit, so the new bytes have been handed over but the
  // replacement is not finished.
  const auto end =
      rewrite("half of it", RLIM_INFINITY, [](FileReplacement&) { std::raise(SIGQUIT); });
  EXPECT_EQ(end.signal, SIGQUIT);
  EXPECT_EQ(dir_.read("closed/options.ini"), kOld);
}

// Two files rewritten at once, the second with shorter old contents: the signal cuts each back
// to its own old length.
TEST_F(InPlace, AnEndingSignalCutsEachOfTwoFilesBackToItsOwnOldBytes) {
  const std::string shorter = "2\r\n";
  const std::string other = dir_.write("closed/other.ini", shorter);
  ::chmod(other.c_str(), 0666);
  const auto end = runInChild(
      [&] {
        removeUnfinishedFilesOnSignals();
        noCoreFile();
        // Both replacements are alive when the signal arrives, so the clean-up needs a record for
        // each file. One shared length would be wrong for one of them, as the old contents are 32
        // and 3 bytes long.
        FileReplacement first(path_, OtherTargets::Refuse);
        FileReplacement second(other, OtherTargets::Refuse);
        first.write("new settings for the first");
        second.write("new settings for the second");
        std::raise(SIGQUIT);
        return 0;
      },
      /*unprivileged=*/true);
  EXPECT_EQ(end.signal, SIGQUIT);
  EXPECT_EQ(dir_.read("closed/options.ini"), kOld);
  EXPECT_EQ(dir_.read("closed/other.ini"), shorter);
}

// ---- signals ------------------------------------------------------------------------------

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, LeavesNoUnfinishedFileAndEndsTheProcess) {
  TempDir dir;
  const std::string path = dir.write("out", "old");
  const int signal = GetParam();
  const auto end = runInChild([&] {
    removeUnfinishedFilesOnSignals();
    noCoreFile();
    FileReplacement file(path, OtherTargets::WriteInto);
    file.write("half of it");
    // Makes sure there really is a temporary file at this point; otherwise the empty folder check
    // in the parent would prove nothing.
    if (file.temporaryPath().empty() || !fs::exists(file.temporaryPath())) return 1;
    std::raise(signal);
    // Reached just when the signal did not end the process, which the parent sees as a normal
    // exit.
    return 2;
  });
  EXPECT_FALSE(end.exited);
  // The process must end by the very signal it got, not by an exit of its own, so that a parent
  // such as a shell sees the true cause.
  EXPECT_EQ(end.signal, signal);
  EXPECT_EQ(dir.read("out"), "old");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(FileReplace, EndingSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           // Gives "INT" or "TERM" without the SIG, plain letters that GoogleTest
                           // accepts in a test name.
                           return std::string(sigabbrev_np(signal.param));
                         });

// Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. The child has to
// outlive it and get the failed write reported as an error: 100 bytes against a limit of 10.
TEST(FileReplace, TheFileSizeLimitIsADiskFullFailureNotADeath) {
  TempDir dir;
  const std::string path = dir.write("out", "old");
  const auto end = runInChild([&] {
    removeUnfinishedFilesOnSignals();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return codeOf([&] { replaceFileContents(path, std::string(100, 'x')); }) == io::kDiskFull ? 0
                                                                                              : 1;
  });
  ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(dir.read("out"), "old");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"out"});
}

}  // namespace
}  // namespace kardyl
