/*
 * Checks how an icon object takes in, keeps and shares its image. A load that succeeds gives a new
 * handle, a load that fails leaves image and handle alone, and assignment shares the image without
 * tying the two objects together. An image can also be looked up by its bare handle, but only
 * during the life of an object that holds it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/Error.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinMemory.h"
#include "tray/IconObject.h"

namespace kardyl {
namespace {

TEST(IconObject, LoadsTheFileBytesUnderANewHandle) {
  testing::TempDir dir;
  const std::string path = dir.write("tamrokl.ico", std::string("\0\0\1\0", 4) + "pixels");
  IconObject icon;
  EXPECT_EQ(icon.handle(), 0u);
  icon.loadFromFile(path);
  EXPECT_FALSE(icon.empty());
  EXPECT_EQ(icon.data(), std::string("\0\0\1\0", 4) + "pixels");
  // The same file is loaded twice, so a differing handle shows that it stands for the load and not
  // for the file or its bytes.
  const IconHandle first = icon.handle();
  icon.loadFromFile(path);
  EXPECT_NE(icon.handle(), first) << "every load makes a new image";
}

TEST(IconObject, UnopenableFileKeepsTheImageAndNamesTheFile) {
  testing::TempDir dir;
  IconObject icon;
  icon.loadFromData("kept");
  const IconHandle before = icon.handle();
  // Four ways to fail: a bare name, a name missing from an existing directory, a directory and an
  // empty name.
  for (const std::string& name : {std::string("tamrokl.ico"), (dir.path() / "none.ico").string(),
                                  dir.path().string(), std::string()}) {
    try {
      icon.loadFromFile(name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
    }
  }
  EXPECT_EQ(icon.handle(), before);
  EXPECT_EQ(icon.data(), "kept");
}

// A file larger than any icon (a sparse gigabyte) is refused without being read, and so is what
// is no regular file.
TEST(IconObject, AFileLargerThanAnIconOrNoFileIsRefusedUnread) {
  testing::TempDir dir;
  const std::string huge = dir.write("huge.ico", std::string("\0\0\1\0", 4));
  ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
  // The limit itself is still accepted; only larger files are refused.
  const std::string largest = dir.write("largest.ico", std::string("\0\0\1\0", 4));
  ASSERT_EQ(::truncate(largest.c_str(), static_cast<off_t>(kLargestIconFile)), 0);
  const std::string fifo = (dir.path() / "fifo.ico").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  IconObject icon;
  for (const std::string& name : {huge, fifo, std::string("/dev/zero")}) {
    // The 256 MiB given here is a quarter of the sparse file's 1 GiB, and /dev/zero has no end, so
    // reading either whole could not succeed.
    EXPECT_TRUE(testing::withinMemory(std::size_t{256} << 20, [&] {
      try {
        icon.loadFromFile(name);
      } catch (const Error& e) {
        return std::string(e.what()) == "Cannot open file " + name;
      }
      return false;
    })) << name;
  }
  icon.loadFromFile(largest);
  EXPECT_EQ(icon.data().size(), kLargestIconFile);
}

TEST(IconObject, AssignSharesTheImageAndItsHandle) {
  IconObject a;
  IconObject b;
  a.loadFromData("picture");
  b.assign(a);
  EXPECT_EQ(b.handle(), a.handle());
  EXPECT_EQ(b.data(), "picture");
  a.loadFromData("other");
  EXPECT_EQ(b.data(), "picture");
  IconObject empty;
  b.assign(empty);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.data(), "");
}

TEST(IconObject, HandleFindsTheImageOnlyWhileSomeObjectHoldsIt) {
  IconHandle handle = 0;
  {
    IconObject a;
    a.loadFromData("bytes");
    handle = a.handle();
    IconObject b;
    b.assign(a);
    // From here b alone holds the first image, and its handle must still work.
    a.loadFromData("else");
    ASSERT_TRUE(iconImageData(handle));
    EXPECT_EQ(*iconImageData(handle), "bytes");
  }
  EXPECT_FALSE(iconImageData(handle));
  EXPECT_FALSE(iconImageData(0));
}

}  // namespace
}  // namespace kardyl
