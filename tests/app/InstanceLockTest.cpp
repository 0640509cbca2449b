// The lock that decides which copy runs in a folder, and the private folder it lies in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ChannelPlace.h"
#include "app/InstanceLock.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

TEST(InstanceLock, OneHolderAtATimeAndFreedWithIt) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "kardyl-test.lock").string();
  auto first = std::make_unique<InstanceLock>(path, dir.path().string());
  InstanceLock second(path, dir.path().string());
  ASSERT_TRUE(first->usable());
  EXPECT_TRUE(first->problem().empty());
  EXPECT_FALSE(first->held());
  EXPECT_TRUE(first->tryTake());
  EXPECT_TRUE(first->tryTake());  // taking it again changes nothing
  EXPECT_FALSE(second.tryTake());
  EXPECT_FALSE(second.held());
  first.reset();  // the copy ends
  EXPECT_TRUE(second.tryTake());
  EXPECT_TRUE(fs::is_regular_file(path));
}

// Whatever lies at the lock's name, the copies agree on one holder: the folder is locked in its
// place, and what lies there is left as it was.
TEST(InstanceLock, AnOddFileInItsPlaceLocksTheFolderInstead) {
  for (const std::string odd : {"folder", "link", "dangling link", "fifo"}) {
    SCOPED_TRACE(odd);
    testing::TempDir dir;
    const std::string target = dir.write("elsewhere", "keep");
    const std::string path = (dir.path() / "kardyl-test.lock").string();
    if (odd == "folder") fs::create_directory(path);
    if (odd == "link") fs::create_symlink(target, path);
    if (odd == "dangling link") fs::create_symlink(dir.path() / "gone", path);
    if (odd == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    InstanceLock first(path, dir.path().string());
    InstanceLock second(path, dir.path().string());
    EXPECT_FALSE(first.problem().empty());
    ASSERT_TRUE(first.usable());
    EXPECT_TRUE(first.tryTake());
    EXPECT_FALSE(second.tryTake());
    EXPECT_EQ(dir.read("elsewhere"), "keep");
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
  }
}

TEST(InstanceLock, NoFolderNoLock) {
  testing::TempDir dir;
  const fs::path missing = dir.path() / "missing";
  InstanceLock lock((missing / "kardyl-test.lock").string(), missing.string());
  EXPECT_FALSE(lock.usable());
  EXPECT_FALSE(lock.tryTake());
}

TEST(InstanceLock, AnotherUsersLockIsNotTaken) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file";
  testing::TempDir dir;
  const std::string path = dir.write("kardyl-test.lock", "");
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  InstanceLock lock(path, dir.path().string());
  EXPECT_NE(lock.problem().find("belongs to user 65534"), std::string::npos) << lock.problem();
  EXPECT_TRUE(lock.tryTake());  // the folder's lock, which is this user's
  // Theirs too: nothing is this user's to lock.
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  InstanceLock none(path, dir.path().string());
  EXPECT_FALSE(none.usable());
}

std::string modeOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return std::to_string(info.st_mode & 07777);
}

TEST(ChannelFolder, TheRuntimeFolderFirstMadePrivate) {
  testing::TempDir dir;
  const fs::path runtime = dir.path() / "runtime";
  fs::create_directory(runtime);
  const ChannelFolder folder = privateChannelFolder(runtime.c_str(), dir.path().c_str());
  EXPECT_EQ(folder.path, (runtime / "kardyl").string()) << folder.problem;
  EXPECT_EQ(modeOf(folder.path), std::to_string(0700));
  // Found again as it is; opened up meanwhile, it is closed again.
  ::chmod(folder.path.c_str(), 0755);
  EXPECT_EQ(privateChannelFolder(runtime.c_str(), nullptr).path, folder.path);
  EXPECT_EQ(modeOf(folder.path), std::to_string(0700));
}

TEST(ChannelFolder, WithoutARuntimeFolderAFolderOfTheUsersInTheTemporaryFolder) {
  testing::TempDir dir;
  const std::string expected = (dir.path() / ("kardyl-" + std::to_string(::geteuid()))).string();
  for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/path"})
    EXPECT_EQ(privateChannelFolder(runtime, dir.path().c_str()).path, expected);
  EXPECT_EQ(modeOf(expected), std::to_string(0700));
}

TEST(ChannelFolder, NeverALinkOrAFile) {
  testing::TempDir dir;
  const fs::path runtime = dir.path() / "runtime";
  fs::create_directory(runtime);
  fs::create_directory(dir.path() / "elsewhere");
  fs::create_directory_symlink(dir.path() / "elsewhere", runtime / "kardyl");
  dir.write("kardyl-" + std::to_string(::geteuid()), "");
  const ChannelFolder folder = privateChannelFolder(runtime.c_str(), dir.path().c_str());
  EXPECT_EQ(folder.path, "");
  EXPECT_NE(folder.problem.find("is not a folder"), std::string::npos) << folder.problem;
}

// Another user made the folder first (in /tmp, where anybody may): it is not used, and where
// nothing else is safe, there is no channel.
TEST(ChannelFolder, AnotherUsersFolderIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
  testing::TempDir dir;
  ::chmod(dir.path().c_str(), 01777);
  const fs::path runtime = dir.path() / "runtime";
  fs::create_directory(runtime);
  for (const fs::path& theirs : {runtime / "kardyl", dir.path() / "kardyl-0"}) {
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0777);
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
  }
  const ChannelFolder folder = privateChannelFolder(runtime.c_str(), dir.path().c_str());
  EXPECT_EQ(folder.path, "");
  EXPECT_NE(folder.problem.find("belongs to user 65534"), std::string::npos) << folder.problem;
  EXPECT_EQ(modeOf(runtime / "kardyl"), std::to_string(0777));  // theirs, left alone
}

// A folder of the user's own under one that another user can rename is no safer.
TEST(ChannelFolder, APathOthersCanChangeIsNotUsed) {
  testing::TempDir dir;
  const fs::path open = dir.path() / "open";
  fs::create_directory(open);
  ::chmod(open.c_str(), 0777);
  const ChannelFolder folder = privateChannelFolder(nullptr, open.c_str());
  EXPECT_EQ(folder.path, "");
  EXPECT_NE(folder.problem.find("can be written by other users"), std::string::npos)
      << folder.problem;
  ::chmod(open.c_str(), 01777);  // sticky, as /tmp is: nobody else can rename it
  EXPECT_NE(privateChannelFolder(nullptr, open.c_str()).path, "");
}

}  // namespace
}  // namespace kardyl
