// The lock that decides which copy runs in a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/InstanceLock.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

TEST(InstanceLock, OneHolderAtATimeAndFreedWithIt) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "kardyl-test.lock").string();
  auto first = std::make_unique<InstanceLock>(path);
  InstanceLock second(path);
  ASSERT_TRUE(first->usable());
  EXPECT_FALSE(first->held());
  EXPECT_TRUE(first->tryTake());
  EXPECT_TRUE(first->tryTake());  // taking it again changes nothing
  EXPECT_FALSE(second.tryTake());
  EXPECT_FALSE(second.held());
  first.reset();  // the copy ends
  EXPECT_TRUE(second.tryTake());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(InstanceLock, NoFolderNoLock) {
  testing::TempDir dir;
  InstanceLock lock((dir.path() / "missing" / "kardyl-test.lock").string());
  EXPECT_FALSE(lock.usable());
  EXPECT_FALSE(lock.tryTake());
}

TEST(InstanceLock, ALinkInItsPlaceIsNotFollowed) {
  testing::TempDir dir;
  const std::string target = dir.write("elsewhere", "keep");
  const std::string path = (dir.path() / "kardyl-test.lock").string();
  std::filesystem::create_symlink(target, path);
  InstanceLock lock(path);
  EXPECT_FALSE(lock.usable());
  EXPECT_EQ(dir.read("elsewhere"), "keep");
}

}  // namespace
}  // namespace kardyl
