#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "files/Cp1251.h"
#include "files/TextFile.h"
#include "lookup/Encoding.h"
#include "lookup/Texts.h"
#include "tests/support/Dict.h"
#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/mzl/DictionaryEncoder.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/Mzl.h"

namespace kardyl {
namespace {

using mzl::TextForm;
using testing::cp;
using testing::storedLines;
using testing::TempDir;

// A random dictionary the text form can carry: any CP1251 bytes except those that are line ends
// once decoded or stored (CR, LF; 0x08 and 0x15), lines of any length, empty ones included.
std::string randomStoredDictionary(std::mt19937& rng) {
  std::string stored;
  const auto lines = rng() % 40;
  for (unsigned l = 0; l < lines; ++l) {
    std::string plain;
    const auto length = rng() % 4 == 0 ? 0 : rng() % 30;
    while (plain.size() < length) {
      const auto byte = static_cast<unsigned char>(rng() % 256);
      if (byte == '\r' || byte == '\n' || byte == 0x08 || byte == 0x15) continue;
      plain += static_cast<char>(byte);
    }
    stored += encodeBytes(plain) + "\r\n";
  }
  return stored;
}

TEST(Decode, EncodingTheTextGivesBackTheSameFile) {
  TempDir dir;
  std::mt19937 rng(2024);
  for (int round = 0; round < 200; ++round) {
    const std::string stored = randomStoredDictionary(rng);
    const std::string dict = dir.write("d.mzl", stored);
    for (const bool cp1251 : {false, true}) {
      auto args = cp1251 ? std::vector<std::string>{"decode", "--cp1251", dict}
                         : std::vector<std::string>{"decode", dict};
      const auto run = testing::runMzl(args);
      ASSERT_EQ(run.status, 0) << run.err;
      ASSERT_EQ(run.err, "");
      const std::string again =
          mzl::encodeText(run.out, cp1251 ? TextForm::Cp1251 : TextForm::Utf8);
      ASSERT_EQ(again, stored) << "round " << round << (cp1251 ? " cp1251" : " utf-8");
    }
  }
}

TEST(Decode, WritesLinesWithLfInUtf8OrExactBytes) {
  TempDir dir;
  const std::string dict = dir.write(
      "d.mzl", storedLines({"дом", "[m1][t]house[/t]", ""}) + encodeBytes("\x98") + "\r\n");
  auto run = testing::runMzl({"decode", dict});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "дом\n[m1][t]house[/t]\n\n\u0098\n");
  run = testing::runMzl({"decode", "--cp1251", dict});
  EXPECT_EQ(run.out, cp("дом\n[m1][t]house[/t]\n\n") + "\x98\n");
  // To a file: the same text, nothing on standard output.
  const std::string out = (dir.path() / "d.txt").string();
  run = testing::runMzl({"decode", dict, out});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read("d.txt"), "дом\n[m1][t]house[/t]\n\n\u0098\n");
}

TEST(Decode, ReadsAsTheProgramDoes) {
  TempDir dir;
  // A lone LF stays in its line; the last line needs no line end.
  const std::string dict =
      dir.write("d.mzl", encodeBytes("a") + "\n" + encodeBytes("b") + "\r\n" + encodeBytes("c"));
  EXPECT_EQ(testing::runMzl({"decode", "--cp1251", dict}).out,
            "a\x05"
            "b\nc\n");
}

TEST(Decode, LinesTheTextCannotCarryAreRefusedWithTheirPlace) {
  TempDir dir;
  const std::string withLf = dir.write("lf.mzl", storedLines({"ok", "ab\ncd"}));
  auto run = testing::runMzl({"decode", withLf, (dir.path() / "lf.txt").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            withLf + ":2:3: LF inside the line cannot be written as text (stored byte 0x0F)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "lf.txt"));

  const std::string withCr = dir.write("cr.mzl", storedLines({"ab\r"}));
  run = testing::runMzl({"decode", withCr});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            withCr + ":1:3: CR inside the line cannot be written as text (stored byte 0x12)\n");
}

TEST(Decode, DataAfter0x1AIsLeftOutWithAWarning) {
  TempDir dir;
  const std::string dict = dir.write("d.mzl", storedLines({"a", "b"}) + "\x1A" + "junk");
  auto run = testing::runMzl({"decode", dict});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a\nb\n");
  EXPECT_EQ(run.err,
            "mzl: " + dict + ":3:1: byte 0x1A ends the data; the 4 bytes after it were left out\n");
  // A 0x1A that ends the file loses nothing.
  const std::string ending = dir.write("e.mzl", storedLines({"a"}) + "\x1A");
  run = testing::runMzl({"decode", ending});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(Decode, FailuresExitWith2) {
  TempDir dir;
  const std::string missing = (dir.path() / "missing.mzl").string();
  auto run = testing::runMzl({"decode", missing});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + missing + ": File not found\n");

  // A line longer than the reader's buffer is decoded whole, as it comes; a byte that decodes
  // to a line end is placed by its column in the whole line.
  std::string longLine(TextFile::kBlockBytes * 3, 'x');
  const std::string huge = dir.write("huge.mzl", "a\r\n" + longLine + "\r\n");
  run = testing::runMzl({"decode", "--cp1251", huge});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, decodeBytes("a") + "\n" + decodeBytes(longLine) + "\n");
  longLine[TextFile::kBlockBytes * 2 + 5] = static_cast<char>(encodeByte('\r'));
  const std::string broken = dir.write("broken.mzl", "a\r\n" + longLine + "\r\n");
  run = testing::runMzl({"decode", broken});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, broken + ":2:" + std::to_string(TextFile::kBlockBytes * 2 + 6) +
                         ": CR inside the line cannot be written as text (stored byte 0x12)\n");
}

// Standard output on a full disk: its writes fail, and the failure is told once.
class FullOutput final : public mzl::Output {
 protected:
  void deliver(std::string_view) override { throw mzl::fileFailure("standard output", ENOSPC); }
};

TEST(Decode, AFullStandardOutputIsReportedOnce) {
  TempDir dir;
  const std::string dict = dir.write("d.mzl", storedLines({"a", "[m1]", ""}));
  FullOutput out;
  mzl::StringOutput err;
  mzl::Console console{out, err};
  const std::vector<std::string> args = {"decode", dict};
  EXPECT_EQ(mzl::runMzl(args, console), 2);
  EXPECT_EQ(err.text(), "mzl: standard output: Disk full\n");
}

}  // namespace
}  // namespace kardyl
