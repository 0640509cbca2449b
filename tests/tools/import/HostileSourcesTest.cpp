// Sources built to make an import slow, large or endless: every import costs time in proportion
// to its input, memory within a fixed budget and the longest line, and output within a set
// factor of its input unless asked.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinCpuTime.h"
#include "tests/support/WithinMemory.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/ImportError.h"
#include "tools/import/Sources.h"

namespace kardyl::import {
namespace {

using testing::bigEndian;
using testing::refusalOf;
using testing::TempDir;

// ---- time in proportion to the input ------------------------------------------------------

// Writes a source whose size grows with `n` and returns what to import.
struct GrowingSource {
  const char* name;
  Format format;
  std::size_t n;
  std::function<std::string(const TempDir&, std::size_t)> write;
  friend void PrintTo(const GrowingSource& c, std::ostream* os) { *os << c.name; }
};

std::string ifoFor(const std::string& types) {
  return "StarDict's dict ifo file\nversion=3.0.0\nbookname=t\nsametypesequence=" + types + "\n";
}

// One StarDict entry holding `data`, as `type`.
std::string oneEntry(const TempDir& dir, const std::string& types, const std::string& data) {
  dir.write("one.idx", std::string("w") + '\0' + bigEndian(0, 4) + bigEndian(data.size(), 4));
  dir.write("one.dict", data);
  return dir.write("one.ifo", ifoFor(types));
}

// `count` entries of about 100 bytes in a gzip .dict without a chunk table, listed in the .idx
// from the last to the first.
std::string backwardsIndex(const TempDir& dir, std::size_t count) {
  std::string dict;
  std::vector<std::string> records;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string data = "entry " + std::to_string(i) + std::string(90, 'x') + "\n";
    records.push_back("w" + std::to_string(i) + '\0' + bigEndian(dict.size(), 4) +
                      bigEndian(data.size(), 4));
    dict += data;
  }
  std::string idx;
  for (auto it = records.rbegin(); it != records.rend(); ++it) idx += *it;
  dir.write("back.idx", idx);
  dir.write("back.dict.dz", testing::gzip(dict));
  return dir.write("back.ifo", ifoFor("m"));
}

// A dictzip .dict whose header names a file without ending the name: the name runs to the end.
std::string endlessName(const TempDir& dir, std::size_t length) {
  std::string dz("\x1F\x8B\x08\x0C\x00\x00\x00\x00\x00\x03", 10);  // FEXTRA | FNAME
  testing::appendLittleEndian(dz, 12, 2);
  dz += "RA";
  testing::appendLittleEndian(dz, 8, 2);
  for (const std::uint32_t field : {1u, 100u, 1u, 10u}) testing::appendLittleEndian(dz, field, 2);
  dz += std::string(length, 'n');
  dir.write("name.idx", std::string("w") + '\0' + bigEndian(0, 4) + bigEndian(1, 4));
  dir.write("name.dict.dz", dz);
  return dir.write("name.ifo", ifoFor("m"));
}

const std::vector<GrowingSource> kGrowing = {
    {"DslBodyOfOpenBrackets", Format::Dsl, std::size_t{2} << 20,
     [](const TempDir& dir, std::size_t n) {
       return dir.write("b.dsl", "word\n\t" + std::string(n, '[') + "\n");
     }},
    {"DslHeadwordOfOpenBrackets", Format::Dsl, std::size_t{2} << 20,
     [](const TempDir& dir, std::size_t n) {
       return dir.write("h.dsl", "w" + std::string(n, '[') + "\n\tx\n");
     }},
    {"HtmlOfOpenAngles", Format::StarDict, std::size_t{1} << 20,
     [](const TempDir& dir, std::size_t n) { return oneEntry(dir, "h", std::string(n, '<')); }},
    {"HtmlOfAmpersands", Format::StarDict, std::size_t{1} << 20,
     [](const TempDir& dir, std::size_t n) { return oneEntry(dir, "h", std::string(n, '&')); }},
    {"XdxfOfOpenAngles", Format::StarDict, std::size_t{1} << 20,
     [](const TempDir& dir, std::size_t n) { return oneEntry(dir, "x", std::string(n, '<')); }},
    {"GzipDataReadBackwards", Format::StarDict, 25'000,
     [](const TempDir& dir, std::size_t n) { return backwardsIndex(dir, n); }},
    {"DictzipNameWithoutEnd", Format::StarDict, std::size_t{8} << 20,
     [](const TempDir& dir, std::size_t n) { return endlessName(dir, n); }},
};

class GrowingInput : public ::testing::TestWithParam<GrowingSource> {};

// The source and the one twice its size both import (or are refused) within a few seconds
// of processor time; a cost that grows with the square of the input takes minutes to hours.
TEST_P(GrowingInput, TakesTimeInProportionToItsSize) {
  const GrowingSource& source = GetParam();
  TempDir dir;
  EXPECT_TRUE(testing::withinCpuTime(20, [&] {
    for (const std::size_t n : {source.n, 2 * source.n})
      refusalOf(source.format, source.write(dir, n));
    return true;
  })) << source.name;
}

INSTANTIATE_TEST_SUITE_P(HostileSources, GrowingInput, ::testing::ValuesIn(kGrowing),
                         [](const ::testing::TestParamInfo<GrowingSource>& source) {
                           return std::string(source.param.name);
                         });

TEST(HostileSources, GzipDataReadBackwardsGivesEveryEntry) {
  TempDir dir;
  const auto imported = testing::importText(Format::StarDict, backwardsIndex(dir, 300));
  EXPECT_EQ(imported.summary.counts.cards, 300u);
  EXPECT_NE(imported.text.find("w0\n[m1][t]entry 0xxx"), std::string::npos);
  EXPECT_NE(imported.text.find("w299\n[m1][t]entry 299xxx"), std::string::npos);
}

TEST(HostileSources, ADictzipNameWithoutEndIsABrokenHeader) {
  TempDir dir;
  EXPECT_NE(refusalOf(Format::StarDict, endlessName(dir, 100'000)).find("broken dictzip header"),
            std::string::npos);
}

// ---- memory within a fixed budget and the longest line ------------------------------------

constexpr std::size_t kMemory = std::size_t{768} << 20;

bool refusedWith(Format format, const std::string& in, const std::string& text) {
  return refusalOf(format, in).find(text) != std::string::npos;
}

TEST(HostileSources, ADslCardOfEndlessLinesIsRefusedInBoundedMemory) {
  TempDir dir;
  std::string dsl = "word\n";
  for (int i = 0; i < 20'000'000; ++i) dsl += "\tx\n";
  const std::string in = dir.write("long.dsl.dz", testing::gzip(dsl));
  dsl = {};
  EXPECT_TRUE(testing::withinMemory(
      kMemory, [&] { return refusedWith(Format::Dsl, in, "an entry larger than 128 MiB"); }));
}

TEST(HostileSources, TildesStopAtTheLargestEntry) {
  TempDir dir;
  const std::string in =
      dir.write("tilde.dsl", std::string(100'000, 'w') + "\n\t" + std::string(100'000, '~') + "\n");
  EXPECT_TRUE(testing::withinMemory(
      kMemory, [&] { return refusedWith(Format::Dsl, in, "an entry larger than 128 MiB"); }));
}

TEST(HostileSources, SubEntriesSpelledOutFromTildesAreHeldWithinTheBudget) {
  TempDir dir;
  std::string dsl = std::string(1000, 'w') + "\n\tx\n";
  for (int i = 0; i < 2000; ++i) dsl += "\t@ " + std::string(8000, '~') + "\n\tx\n";
  const std::string in = dir.write("sub.dsl", dsl);
  EXPECT_TRUE(testing::withinMemory(
      kMemory, [&] { return refusedWith(Format::Dsl, in, "an entry larger than 128 MiB"); }));
}

TEST(HostileSources, AStarDictEntryOfEndlessShortLinesIsRefusedInBoundedMemory) {
  TempDir dir;
  std::string data;
  while (data.size() < kLargestPiece - 8) data += "a<br>";
  dir.write("lines.idx", std::string("w") + '\0' + bigEndian(0, 4) + bigEndian(data.size(), 4));
  dir.write("lines.dict.dz", testing::dictzip(data, 60'000));
  data = {};
  const std::string in = dir.write("lines.ifo", ifoFor("h"));
  EXPECT_TRUE(testing::withinMemory(
      kMemory, [&] { return refusedWith(Format::StarDict, in, "an entry larger than 128 MiB"); }));
}

// Long UTF-16LE text read through the converter: what is handed on is not kept. One "я" every
// 32768 characters keeps the converted text from ever lining up with the reads.
TEST(HostileSources, Utf16TextIsConvertedAsItIsRead) {
  constexpr std::size_t kUnits = std::size_t{192} << 20;
  class LongUtf16 final : public ByteSource {
   public:
    std::size_t read(char* buffer, std::size_t size) override {
      std::size_t n = 0;
      for (; n + 2 <= size && unit_ < kUnits; n += 2, ++unit_) {
        const bool ya = unit_ % 32768 == 0;
        buffer[n] = ya ? '\x4F' : 'a';
        buffer[n + 1] = ya ? '\x04' : '\0';
      }
      return n;
    }

   private:
    std::size_t unit_ = 0;
  };
  EXPECT_TRUE(testing::withinMemory(std::size_t{160} << 20, [] {
    auto text = utf16ToUtf8(std::make_unique<LongUtf16>());
    std::string block(kReadBlock, '\0');
    std::size_t total = 0;
    while (const std::size_t got = text->read(block.data(), block.size())) total += got;
    return total == kUnits + kUnits / 32768;
  }));
}

// ---- output within a factor of the input --------------------------------------------------

std::string oneEntryManyTimes(const TempDir& dir, std::size_t records, std::size_t size) {
  std::string idx;
  for (std::size_t i = 0; i < records; ++i)
    idx += "w" + std::to_string(i) + '\0' + bigEndian(0, 4) + bigEndian(size, 4);
  std::string data;
  while (data.size() < size) data += "line of the one entry\n";
  data.resize(size);
  dir.write("many.idx", idx);
  dir.write("many.dict.dz", testing::dictzip(data, 60'000));
  return dir.write("many.ifo", ifoFor("m"));
}

TEST(HostileSources, OutputFarBeyondTheInputStopsUnlessAsked) {
  TempDir dir;
  const std::string in = oneEntryManyTimes(dir, 25, std::size_t{1} << 20);
  EXPECT_TRUE(
      refusedWith(Format::StarDict, in, "64 times the size of the files read, at least 16 MiB"));
  EXPECT_TRUE(refusedWith(Format::StarDict, in, "--any-size"));
  ImportOptions any;
  any.anyGrowth = true;
  EXPECT_EQ(testing::importText(Format::StarDict, in, any).summary.counts.cards, 25u);
  // A few repeats stay within the allowance.
  EXPECT_EQ(testing::importText(Format::StarDict, oneEntryManyTimes(dir, 3, std::size_t{1} << 20))
                .summary.counts.cards,
            3u);
}

// A plain DSL that compresses well (20 MiB of text in a small .dsl.dz) is no repeated use of
// entries: the text read counts, not only the compressed file.
TEST(HostileSources, ACompressiblePlainDslIsCountedByItsText) {
  TempDir dir;
  std::string dsl;
  for (int i = 0; i < 20'000; ++i)
    dsl += "w" + std::to_string(i) + "\n\t" + std::string(1000, 'a') + "\n";
  const std::string in = dir.write("plain.dsl.dz", testing::gzip(dsl));
  dsl = {};
  EXPECT_EQ(testing::importText(Format::Dsl, in).summary.counts.cards, 20'000u);
}

TEST(HostileSources, TheLinesWaitUnderTmpdir) {
  TempDir dir;
  const std::string in = dir.write("t.txt", "word\tline\n");
  const std::string missing = (dir.path() / "no such folder").string();
  const auto end = testing::runInChild([&] {
    ::setenv("TMPDIR", missing.c_str(), 1);
    return refusalOf(Format::Tab, in).starts_with("temporary file: ") ? 0 : 1;
  });
  EXPECT_TRUE(end.exited && end.status == 0);
}

TEST(HostileSources, ATabFileWithBareCrLineEndsIsRefusedWithItsLine) {
  TempDir dir;
  EXPECT_EQ(
      refusalOf(Format::Tab, dir.write("cr.txt", "a\tx\nb\ty\rc\tz\r")),
      (dir.path() / "cr.txt").string() + ":2: a CR inside the line (lines end with LF or CR LF)");
}

TEST(HostileSources, ASynThatIsNoRegularFileIsSaid) {
  TempDir dir;
  const std::string in = oneEntry(dir, "m", "house");
  ASSERT_EQ(::mkfifo((dir.path() / "one.syn").c_str(), 0600), 0);
  const auto imported = testing::importText(Format::StarDict, in);
  EXPECT_EQ(imported.summary.counts.cards, 1u);
  EXPECT_EQ(imported.summary.notes,
            std::vector<std::string>{(dir.path() / "one.syn").string() +
                                     ": not a regular file; its synonyms are left out"});
}

}  // namespace
}  // namespace kardyl::import
