// Every reader opens its files through openForReading: only regular files are read, anything
// else is refused at once instead of waiting for a writer or reading endless data.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/Error.h"
#include "files/OpenForReading.h"
#include "files/RecordFile.h"
#include "files/TextFile.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::TempDir;

std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InOutError& e) {
    return e.what();
  }
  return "no error";
}

// A FIFO with a writer of our own attached, so that even a blocking open returns at once.
class Fifo {
 public:
  explicit Fifo(const TempDir& dir) : path_((dir.path() / "fifo").string()) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    writer_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
  }
  ~Fifo() { ::close(writer_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int writer_ = -1;
};

TEST(OpenForReading, OnlyRegularFilesAreOpened) {
  TempDir dir;
  const std::string plain = dir.write("plain.txt", "ab\r\n");
  const std::string link = (dir.path() / "link").string();
  std::filesystem::create_symlink(plain, link);
  const Fifo fifo(dir);
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {plain, "no error"},
      {link, "no error"},  // a link to a regular file is that file
      {fifo.path(), "File access denied"},
      {"/dev/zero", "File access denied"},
      {"/dev/null", "File access denied"},
      {dir.path().string(), "File access denied"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf([&] { ::close(openForReading(c.name)); }), c.expected) << c.name;
    // Each reader of the program goes through it.
    TextFile text;
    text.assign(c.name);
    EXPECT_EQ(failureOf([&] { text.reset(); }), c.expected) << c.name;
    RecordFile records;
    records.assign(c.name);
    EXPECT_EQ(failureOf([&] { records.reset(1); }), c.expected) << c.name;
    EXPECT_EQ(failureOf([&] { ReadingFile file(c.name); }), c.expected) << c.name;
  }
}

TEST(OpenForReading, AFifoWithoutAWriterDoesNotBlock) {
  TempDir dir;
  const std::string path = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(failureOf([&] { ::close(openForReading(path)); }), "File access denied");
}

TEST(OpenForReading, ReadsTheWholeFileInPieces) {
  TempDir dir;
  ReadingFile file(dir.write("f.txt", "abcdefg"));
  std::string got;
  char piece[3];
  while (const std::size_t n = file.read(piece, sizeof piece)) got.append(piece, n);
  EXPECT_EQ(got, "abcdefg");
  // The descriptor blocks as usual once open.
  EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
}  // namespace kardyl
