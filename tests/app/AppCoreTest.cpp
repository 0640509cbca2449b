// The windows' plain helpers: error-box wording and file names.
#include <gtest/gtest.h>

#include <string>

#include "app/ErrorText.h"
#include "app/Paths.h"
#include "files/Cp1251.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

namespace kardyl {
namespace {

struct FullStopCase {
  std::string name;
  std::string message;
  std::string shown;
  friend void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.name; }
};

class FullStop : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStop, IsAddedWhenTheLastByteSortsAfterTheFullStop) {
  EXPECT_EQ(errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStop,
    ::testing::Values(FullStopCase{"letter", "File not found", "File not found."},
                      FullStopCase{"digit", "I/O error 102", "I/O error 102."},
                      FullStopCase{"full stop", "Done.", "Done."},
                      FullStopCase{"closing bracket", "(8 MB)", "(8 MB)"},
                      FullStopCase{"exclamation", "Stop!", "Stop!"},
                      FullStopCase{"slash", "a/", "a/."},
                      FullStopCase{"cp1251 letter", "\xE4\xEE\xEC", "\xE4\xEE\xEC."},
                      FullStopCase{"no-break space", "a\xA0", "a\xA0."},
                      FullStopCase{"empty", "", ""}),
    testing::CaseName());

TEST(Paths, AnExistingFileIsFoundByItsCp1251Name) {
  testing::TempDir dir;
  const std::string utf8Name = (dir.path() / "\xD1\x81\xD0\xBB\xD0\xBE\xD1\x9E.mzl").string();
  dir.write("\xD1\x81\xD0\xBB\xD0\xBE\xD1\x9E.mzl", "x");  // "слоў.mzl"
  const auto cp1251Name = utf8ToCp1251(utf8Name);
  ASSERT_TRUE(cp1251Name.ok);
  EXPECT_TRUE(isExistingFile(cp1251Name.text));
  EXPECT_EQ(nativePath(cp1251Name.text), utf8Name);
}

TEST(Paths, FoldersMissingNamesAndTheEmptyNameAreNoFiles) {
  testing::TempDir dir;
  EXPECT_FALSE(isExistingFile(dir.path().string()));
  EXPECT_FALSE(isExistingFile((dir.path() / "missing").string()));
  EXPECT_FALSE(isExistingFile(""));
}

}  // namespace
}  // namespace kardyl
