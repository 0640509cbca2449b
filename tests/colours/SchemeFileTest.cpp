/*
 * Feeds scheme files built byte by byte to SchemeFile and checks the names, colours and I/O error
 * codes that come back. Loading binds the object to a path and hands each name to a callback as it
 * is read; reading a scheme or a single name then goes back to that path by index. A table of
 * cases covers record contents and index limits, and separate tests cover failing opens, files
 * that change between calls and files with more records than the list of names offers. A last
 * group compares the record encoder with the bytes built here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "colours/SchemeFile.h"
#include "colours/SchemeRecord.h"
#include "files/Error.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

namespace fs = std::filesystem;
using testing::CaseName;
using testing::codeOf;
using testing::TempDir;

// A record byte by byte, so that tests can put anything into the length, fill and name bytes.
std::string record(const std::string& nameField, unsigned char length, std::uint32_t background,
                   std::uint32_t text, unsigned char fill = 0) {
  // Name bytes fill offsets 0 to 99, the length sits at 100, fill at 101 to 103, the background at
  // 104 and the text at 108. The length is passed apart from the name so that the two can
  // disagree. The name field must not exceed 100 bytes, or the later writes overlap it.
  std::string r(kSchemeRecordBytes, '\0');
  r.replace(0, nameField.size(), nameField);
  r[100] = static_cast<char>(length);
  for (std::size_t i = 101; i < 104; ++i) r[i] = static_cast<char>(fill);
  for (std::size_t i = 0; i < 4; ++i) {
    // The cast keeps the low eight bits of each shift, so 0x00112233 is stored as 33 22 11 00,
    // whatever the byte order of the machine.
    r[104 + i] = static_cast<char>(background >> (8 * i));
    r[108 + i] = static_cast<char>(text >> (8 * i));
  }
  return r;
}

SchemeColours colours(std::uint32_t background, std::uint32_t text) {
  // The casts let the tables write values with the top bit set, such as 0x80000005, as plain
  // hexadecimal.
  return {static_cast<ColourValue>(background), static_cast<ColourValue>(text)};
}

// What reading one index gives: the colours or the I/O error code.
using Outcome = std::variant<SchemeColours, int>;

// The reads run in the order listed on one SchemeFile, so a case can also show that a failed read
// does not spoil the next.
struct SchemeCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> names;
  std::vector<std::pair<std::int32_t, Outcome>> reads;
  // Makes GoogleTest print the case name in place of the raw record bytes.
  friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }
};

class SchemeFiles : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeFiles, LoadNamesAndReadSchemes) {
  const SchemeCase& c = GetParam();
  TempDir dir;
  SchemeFile file;
  std::vector<std::string> names;
  file.loadNames(dir.write("colors.clr", c.bytes),
                 [&](const std::string& n) { names.push_back(n); });
  EXPECT_EQ(names, c.names);
  for (const auto& [index, expected] : c.reads) {
    // Starts out holding default colours and is overwritten either by the read or by the caught
    // error code. An exception of another type leaves the loop and fails the test.
    Outcome got;
    try {
      got = file.readScheme(index);
    } catch (const InOutError& e) {
      got = e.code();
    }
    if (const auto* want = std::get_if<SchemeColours>(&expected)) {
      const auto* have = std::get_if<SchemeColours>(&got);
      // The message runs only when the assertion fails, and then the outcome holds the code, so
      // std::get<int> cannot throw here.
      ASSERT_NE(have, nullptr) << "index " << index << " failed: " << std::get<int>(got);
      EXPECT_EQ(have->background, want->background) << "index " << index;
      EXPECT_EQ(have->text, want->text) << "index " << index;
    } else {
      // Has to be an ASSERT: it leaves the test before the std::get<int> below could throw on an
      // outcome that holds colours.
      ASSERT_TRUE(std::holds_alternative<int>(got)) << "index " << index << " did not fail";
      EXPECT_EQ(std::get<int>(got), std::get<int>(expected)) << "index " << index;
    }
  }
}

const std::string kJunk(100, '\xEE');
// These indexes check that offsets are computed in more than 32 bits. Times 112, kMin would wrap
// to 0 in 32 bits and return the first scheme, and kMax would wrap to -112 and look like a
// negative seek.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Names come from whole records: 111 bytes hold none, and 230 bytes are two records of 112 plus 6
// left over. The length byte decides how much of the name field counts, so length 0 gives an empty
// name even over the bytes of "hidden", while 101 and 255 are cut to 100. An empty name is still
// handed over, which keeps list positions equal to record indexes. The name with an embedded null
// passes its size, 6, because the string would otherwise end at the null.
INSTANTIATE_TEST_SUITE_P(
    Colours, SchemeFiles,
    ::testing::Values(
        SchemeCase{"empty file",
                   "",
                   {},
                   {{0, io::kReadBeyondEnd}, {-1, io::kNegativeSeek}, {kMax, io::kReadBeyondEnd}}},
        SchemeCase{
            "short partial record only", std::string(111, 'x'), {}, {{0, io::kReadBeyondEnd}}},
        SchemeCase{"230 bytes hold two schemes",
                   record("ab", 2, 0x00112233, 0x80000008) +
                       record("\xD6\xB8\xEC\xED\xE0\xFF", 6, 0x00FFFFFF, 0x00000000) +
                       std::string("\x01\x02\x03\x04\x05\x06", 6),
                   {"ab", "\xD6\xB8\xEC\xED\xE0\xFF"},
                   {{1, colours(0x00FFFFFF, 0x00000000)},
                    {0, colours(0x00112233, 0x80000008)},
                    {2, io::kReadBeyondEnd},
                    {0, colours(0x00112233, 0x80000008)}}},
        SchemeCase{"zero-length names keep their place",
                   record("", 0, 1, 2) + record("hidden", 0, 3, 4) + record("c", 1, 5, 6),
                   {"", "", "c"},
                   {{1, colours(3, 4)}}},
        SchemeCase{"junk beyond the name and in the fill",
                   record("Dark" + kJunk.substr(4), 4, 0x00202020, 0x00E0E0E0, 0xAB),
                   {"Dark"},
                   {{0, colours(0x00202020, 0x00E0E0E0)}}},
        SchemeCase{"full-width name",
                   record(std::string(100, 'n'), 100, 7, 8),
                   {std::string(100, 'n')},
                   {{0, colours(7, 8)}}},
        SchemeCase{"length above 100 takes all 100 bytes",
                   record(kJunk, 101, 7, 8) + record(kJunk, 255, 9, 10),
                   {kJunk, kJunk},
                   {{1, colours(9, 10)}}},
        SchemeCase{"colours are signed little-endian",
                   record("s", 1, 0x80000005, 0xFFFFFFFF) + record("t", 1, 0x7FFFFFFF, 0x01020304),
                   {"s", "t"},
                   {{0, colours(0x80000005, 0xFFFFFFFF)}, {1, colours(0x7FFFFFFF, 0x01020304)}}},
        SchemeCase{"indexes outside the file",
                   record("a", 1, 1, 2),
                   {"a"},
                   {{1, io::kReadBeyondEnd},
                    {-1, io::kNegativeSeek},
                    {kMin, io::kNegativeSeek},
                    {kMax, io::kReadBeyondEnd},
                    {0, colours(1, 2)}}},
        SchemeCase{"name bytes may be line ends and nulls",
                   record(std::string("a\r\n\x1A\0b", 6), 6, 1, 2),
                   {std::string("a\r\n\x1A\0b", 6)},
                   {{0, colours(1, 2)}}}),
    CaseName());

TEST(SchemeFile, ErrorTextsAreThoseTheUserSees) {
  TempDir dir;
  SchemeFile file;
  file.loadNames(dir.write("colors.clr", record("a", 1, 1, 2)), [](const std::string&) {});
  try {
    file.readScheme(1);
    FAIL();
  } catch (const InOutError& e) {
    // Checks the text as well as the code: 131 has no wording of its own and appears as a number.
    EXPECT_STREQ(e.what(), "Read beyond end of file");
  }
  try {
    file.readScheme(-5);
    FAIL();
  } catch (const InOutError& e) {
    EXPECT_STREQ(e.what(), "I/O error 131");
  }
}

TEST(SchemeFile, MissingFileHandsOverNothing) {
  TempDir dir;
  SchemeFile file;
  int calls = 0;
  try {
    file.loadNames((dir.path() / "colors.clr").string(), [&](const std::string&) { ++calls; });
    FAIL();
  } catch (const InOutError& e) {
    // The path's folder exists and the file does not, which is a different code from a missing
    // folder.
    EXPECT_EQ(e.code(), io::kFileNotFound);
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(calls, 0);
  // The handle is bound even so: reading a scheme tries the same name again.
  EXPECT_EQ(codeOf([&] { file.readScheme(0); }), io::kFileNotFound);
}

TEST(SchemeFile, OtherOpenFailures) {
  TempDir dir;
  // A folder bearing the file's name exists but cannot be read as a file, hence access denied. The
  // calls below reuse one object, so each load also binds it to a new path.
  fs::create_directory(dir.path() / "colors.clr");
  SchemeFile file;
  auto ignore = [](const std::string&) {};
  EXPECT_EQ(codeOf([&] { file.loadNames((dir.path() / "colors.clr").string(), ignore); }),
            io::kAccessDenied);
  EXPECT_EQ(codeOf([&] { file.loadNames((dir.path() / "no" / "colors.clr").string(), ignore); }),
            io::kPathNotFound);
  EXPECT_EQ(codeOf([&] { file.loadNames("", ignore); }), io::kFileNotFound);
}

TEST(SchemeFile, UnboundHandleCannotReadAScheme) {
  SchemeFile file;
  // Without a load there is no path to try, so the code differs from the one for a bound but
  // missing file.
  EXPECT_EQ(codeOf([&] { file.readScheme(0); }), io::kNotAssigned);
}

TEST(SchemeFile, FailurePartWayKeepsTheNamesHandedOver) {
  TempDir dir;
  const std::string path =
      dir.write("colors.clr", record("a", 1, 1, 2) + record("b", 1, 3, 4) + record("c", 1, 5, 6));
  SchemeFile file;
  std::vector<std::string> names;
  // The file shrinks while the names are being loaded: the second read comes up short.
  const int code = codeOf([&] {
    // The callback cuts the file to 150 bytes after the first name: one whole record of 112 and 38
    // bytes of the second. Names must therefore be handed over while reading goes on, and a caller
    // has to expect a partial list when the load throws.
    file.loadNames(path, [&](const std::string& n) {
      names.push_back(n);
      if (names.size() == 1 && ::truncate(path.c_str(), 150) != 0) ADD_FAILURE();
    });
  });
  EXPECT_EQ(code, io::kReadBeyondEnd);
  EXPECT_EQ(names, std::vector<std::string>{"a"});
}

TEST(SchemeFile, EveryLoadHandsOverEveryNameAgain) {
  TempDir dir;
  const std::string path = dir.write("colors.clr", record("a", 1, 1, 2) + record("b", 1, 3, 4));
  SchemeFile file;
  std::vector<std::string> names;
  auto collect = [&](const std::string& n) { names.push_back(n); };
  file.loadNames(path, collect);
  // A load does not remember what it handed over before, so a caller that refills a list must
  // empty it first.
  file.loadNames(path, collect);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(SchemeFile, ReadSchemeOpensTheFileAgain) {
  TempDir dir;
  const std::string path = dir.write("colors.clr", record("a", 1, 1, 2));
  SchemeFile file;
  file.loadNames(path, [](const std::string&) {});
  dir.write("colors.clr", record("a", 1, 1, 2) + record("b", 1, 3, 4));
  // The second record was added after the load, so the index is checked against the file as it is
  // now and not against the names loaded earlier.
  EXPECT_EQ(file.readScheme(1).text, 4);
  fs::remove(path);
  EXPECT_EQ(codeOf([&] { file.readScheme(0); }), io::kFileNotFound);
}

TEST(SchemeRecord, EncodesWhatTheReaderDecodes) {
  const SchemeRecord r{"\xD6\xB8\xEC\xED\xE0\xFF", colours(0x80000005, 0x00ABCDEF)};
  const SchemeRecordBytes bytes = encodeSchemeRecord(r);
  // Comparing all the bytes also fixes the unused name bytes and the fill at zero, which decoding
  // alone would not show.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            record("\xD6\xB8\xEC\xED\xE0\xFF", 6, 0x80000005, 0x00ABCDEF));
  EXPECT_EQ(schemeNameOf(bytes), r.name);
  EXPECT_EQ(schemeColoursOf(bytes).background, r.colours.background);
  EXPECT_EQ(schemeColoursOf(bytes).text, r.colours.text);
  EXPECT_NO_THROW(encodeSchemeRecord({std::string(100, 'x'), {}}));
  // One byte over the field is refused rather than cut; 100 bytes, the full width, must still
  // pass.
  EXPECT_THROW(encodeSchemeRecord({std::string(101, 'x'), {}}), std::invalid_argument);
}

// A sparse file of 2 GiB: nearly twenty million records of zeros.
TEST(SchemeFile, AHugeFileOffersOnlyTheFirstNamesAndStillReadsAnyScheme) {
  TempDir dir;
  const std::string path = dir.write("colors.clr", record("first", 5, 1, 2));
  // 2^31 bytes make 19,173,961 whole records. The added part reads as zeros, so those records have
  // empty names and zero colours.
  fs::resize_file(path, std::uintmax_t{2} << 30);
  SchemeFile file;
  std::int64_t names = 0;
  file.loadNames(path, [&](const std::string& name) {
    if (names == 0) {
      EXPECT_EQ(name, "first");
    }
    // Stops a runaway load at once rather than after millions of names.
    if (++names > kMaxSchemeNames) throw std::runtime_error("more names than a list offers");
  });
  EXPECT_EQ(names, kMaxSchemeNames);
  EXPECT_EQ(file.readScheme(0).text, 2);
  // The limit on names does not restrict reading: this record starts at byte 1,120,000,000, inside
  // the zeros.
  EXPECT_EQ(file.readScheme(10'000'000).background, 0);
}

// Past the names offered, the scheme in use is read alone: however large the stored index, the
// names stop at the first kMaxSchemeNames (a 2 GiB file's nearly twenty million records once
// all came up to the one in use).
TEST(SchemeFile, TheSchemeInUsePastTheNamesOfferedIsReadAlone) {
  TempDir dir;
  std::string bytes;
  // Each record carries its own index in both name and background, so a read from the wrong place
  // is noticed. The 4500 records must outnumber kMaxSchemeNames for the count below to prove a
  // cut.
  for (std::uint32_t i = 0; i < 4500; ++i) {
    const std::string name = "n" + std::to_string(i);
    bytes += record(name, static_cast<unsigned char>(name.size()), i, 0);
  }
  const std::string path = dir.write("colors.clr", bytes);
  SchemeFile file;
  EXPECT_EQ(file.nameOf(0), std::nullopt);  // not bound yet
  std::int64_t names = 0;
  file.loadNames(path, [&](const std::string&) { ++names; });
  EXPECT_EQ(names, kMaxSchemeNames);
  EXPECT_EQ(file.nameOf(4400), std::optional<std::string>("n4400"));
  EXPECT_EQ(file.readScheme(4400).background, 4400);
  // The index just past the end and a negative one give no name, where readScheme throws for both.
  EXPECT_EQ(file.nameOf(4500), std::nullopt);
  EXPECT_EQ(file.nameOf(-1), std::nullopt);
  fs::resize_file(path, std::uintmax_t{2} << 30);
  // Record 19,000,000 starts at byte 2,128,000,000, still inside the file. Its zero length gives
  // an empty name, which is distinct from having no record at all.
  EXPECT_EQ(file.nameOf(19'000'000), std::optional<std::string>(""));
}

}  // namespace
}  // namespace kardyl
