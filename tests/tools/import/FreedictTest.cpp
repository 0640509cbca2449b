// The dictd dictionaries Debian ships (dict-freedict-*): imported whole, checked clean, and a few
// known words found in both directions.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

struct Known {
  const char* index;
  const char* word;         // from the head-word side
  const char* translation;  // its first translation line
  const char* russian;      // a Russian word ...
  const char* line;         // ... and a line the search from Russian lists for it
};

TEST(FreedictImport, InstalledDictionariesImportCleanly) {
  const Known known[] = {
      {"/usr/share/dictd/freedict-eng-rus.index", "about", "1. о", "приблизительно",
       "approximately -- приблизительно, примерно"},
      {"/usr/share/dictd/freedict-pol-rus.index", "abonent", "абонент", "абонент",
       "abonent -- абонент"},
  };
  std::size_t imported = 0;
  for (const Known& k : known) {
    if (!std::filesystem::exists(k.index)) continue;
    TempDir dir;
    const std::string out = (dir.path() / "out.mzl").string();
    const auto run = runMzl({"import", "dictd", k.index, out});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto check = runMzl({"check", out});
    EXPECT_EQ(check.status, 0);
    EXPECT_TRUE(check.out.ends_with(" lines, no problems\n")) << check.out;
    const auto found = runMzl({"lookup", out, k.word});
    EXPECT_TRUE(found.out.starts_with(std::string(k.translation) + "\n")) << found.out;
    const auto reverse = runMzl({"lookup", "--from", "ru", out, k.russian});
    EXPECT_NE(reverse.out.find(std::string(k.line) + "\n"), std::string::npos) << reverse.out;
    ++imported;
  }
  if (imported == 0) GTEST_SKIP() << "no dict-freedict-* dictionary installed";
}

}  // namespace
}  // namespace kardyl
