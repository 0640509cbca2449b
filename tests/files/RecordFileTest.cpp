/*
 * Checks that fixed-size records are read in order or from a chosen index, and that each misuse of
 * the handle raises its own error code. A handle goes through assign, then reset with the record
 * size, then read or seek; a new assign closes it, so reset is needed again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/Error.h"
#include "files/RecordFile.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

using testing::codeOf;
using testing::TempDir;

// read takes no length, so this three-byte buffer is only right after reset(3).
std::string readOne(RecordFile& file) {
  std::string record(3, '\0');
  file.read(reinterpret_cast<unsigned char*>(record.data()));
  return record;
}

TEST(RecordFile, CountsWholeRecordsAndReadsInOrderOrWhereMoved) {
  TempDir dir;
  RecordFile file;
  file.assign(dir.write("r.bin", "aaabbbcccdd"));
  file.reset(3);
  // The 11 bytes hold 11 / 3 = 3 whole records, with 2 bytes over.
  EXPECT_EQ(file.recordCount(), 3);
  EXPECT_EQ(readOne(file), "aaa");
  EXPECT_EQ(readOne(file), "bbb");
  file.seek(0);
  EXPECT_EQ(readOne(file), "aaa");
  file.seek(2);
  EXPECT_EQ(readOne(file), "ccc");
  // The trailing "dd" is not a record.
  EXPECT_EQ(codeOf([&] { readOne(file); }), io::kReadBeyondEnd);
  // Moving past the end is allowed; reading there is not.
  file.seek(10);
  EXPECT_EQ(codeOf([&] { readOne(file); }), io::kReadBeyondEnd);
  EXPECT_EQ(codeOf([&] { file.seek(-1); }), io::kNegativeSeek);
  // Opening again rewinds.
  file.reset(3);
  EXPECT_EQ(readOne(file), "aaa");
}

TEST(RecordFile, HandleStates) {
  RecordFile file;
  EXPECT_EQ(codeOf([&] { file.reset(3); }), io::kNotAssigned);
  EXPECT_EQ(codeOf([&] { file.recordCount(); }), io::kNotAssigned);
  TempDir dir;
  file.assign(dir.write("r.bin", "abc"));
  EXPECT_EQ(codeOf([&] { readOne(file); }), io::kNotOpen);
  file.reset(3);
  file.assign(dir.write("s.bin", "xyz"));
  EXPECT_FALSE(file.isOpen());
  file.reset(3);
  EXPECT_EQ(readOne(file), "xyz");
  // Assigning a missing path succeeds; the error comes from reset.
  file.assign((dir.path() / "none.bin").string());
  EXPECT_EQ(codeOf([&] { file.reset(3); }), io::kFileNotFound);
}

}  // namespace
}  // namespace kardyl
