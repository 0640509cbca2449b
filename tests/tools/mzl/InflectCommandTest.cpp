// mzl inflect: the forms of a core vocabulary's lines, of the whole file, of lemmas named, or
// of one line given as text.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/tools/mzl/RunMzl.h"

namespace kardyl {
namespace {

using testing::runMzl;
using testing::TempDir;

// Two entries, ij and prn, have no forms, and the two nouns do. The third field, the translation,
// does not appear in the listings.
constexpr char kSource[] =
    "# a core vocabulary\n"
    "дзякуй | ij | спасибо\n"
    "акуляры | n pl gen.pl=акуляраў | очки\n"
    "што | prn | что\n"
    "сад | n m u sg | сад\n";

// Each block ends with an empty line, so expected outputs can be joined by plain concatenation.
constexpr char kGlasses[] =
    "акуляры | n pl gen.pl=акуляраў\n"
    "    акуляры <mfn><nn><pl><nom>\n"
    "    акуляраў <mfn><nn><pl><gen>\n"
    "    акулярам <mfn><nn><pl><dat>\n"
    "    акуляры <mfn><nn><pl><acc>\n"
    "    акулярамі <mfn><nn><pl><ins>\n"
    "    акулярах <mfn><nn><pl><loc>\n"
    "\n";

constexpr char kGarden[] =
    "сад | n m u sg\n"
    "    сад <m><nn><sg><nom>\n"
    "    саду <m><nn><sg><gen>\n"
    "    саду <m><nn><sg><dat>\n"
    "    сад <m><nn><sg><acc>\n"
    "    садам <m><nn><sg><ins>\n"
    "    садзе <m><nn><sg><loc>\n"
    "\n";

// The comment line and the entries without forms leave no trace here, not even a heading.
TEST(Inflect, ListsEveryLineWithFormsInSourceOrder) {
  TempDir dir;
  const auto run = runMzl({"inflect", dir.write("core.txt", kSource)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kGlasses) + kGarden);
}

TEST(Inflect, ListsTheLemmasNamedAndSaysWhichItLacks) {
  TempDir dir;
  const std::string source = dir.write("core.txt", kSource);
  // The lemmas are named in the reverse of their source order, and the output follows the
  // arguments.
  auto run = runMzl({"inflect", source, "сад", "што"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kGarden) + "што | prn\n\n");  // a heading without forms
  run = runMzl({"inflect", source, "хата", "акуляры"});
  // A lemma that is not found gives status 1, not 2, and does not stop the run: the one named
  // after it is still listed.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kGlasses);
  EXPECT_EQ(run.err, "mzl: " + source + " has no line of 'хата'\n");
}

TEST(Inflect, TakesOneLineAsText) {
  const auto run = runMzl({"inflect", "--line", "акуляры | n pl gen.pl=акуляраў | очки"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kGlasses);
}

TEST(Inflect, ReportsWhatItCannotTake) {
  TempDir dir;
  // Only the second line is at fault, so the empty output below shows that the forms of the first
  // are not printed before the refusal.
  const std::string source = dir.write("core.txt", "сад | n m | сад\nакуляры | n pl | очки\n");
  auto run = runMzl({"inflect", source});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, source + ":2: a plural-only noun needs gen.pl=: 'акуляры'\n");
  // Neither a gender nor pl is given. Text from --line has no file or line number, so the message
  // names the option instead.
  run = runMzl({"inflect", "--line", "акуляры | n | очки"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: --line: a noun needs one gender: m, f or nt (or pl)\n");
  run = runMzl({"inflect", "--line", "сад | n m | сад", source});
  EXPECT_EQ(run.status, 2);
  // Only this part of the message is pinned, so text around it may change.
  EXPECT_NE(run.err.find("--line takes no SOURCE"), std::string::npos) << run.err;
  run = runMzl({"inflect"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing arguments"), std::string::npos) << run.err;
  run = runMzl({"inflect", (dir.path() / "none.txt").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzl: " + (dir.path() / "none.txt").string() + ": File not found\n");
}

}  // namespace
}  // namespace kardyl
