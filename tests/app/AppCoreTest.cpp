// The windows' plain helpers: error-box wording and file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "files/Cp1251.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "ui/ErrorText.h"
#include "ui/Paths.h"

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

using Args = std::vector<std::string>;

TEST(CommandLine, APlainStartOpensTheWindow) {
  const Command c = parseCommandLine({});
  EXPECT_EQ(c.action, CommandAction::Start);
  EXPECT_EQ(c.direction, CommandDirection::Unchanged);
}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStand) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, CommandAction::Help);
  EXPECT_EQ(parseCommandLine({"-h"}).action, CommandAction::Help);
  EXPECT_EQ(parseCommandLine({"--lookup", "x", "--version"}).action, CommandAction::Version);
  EXPECT_EQ(parseCommandLine({"--bogus", "--help"}).action, CommandAction::Wrong);
}

TEST(CommandLine, LookUpTakesAWordAndADirection) {
  Command c = parseCommandLine({"--lookup", "сям'я", "--from", "ru"});
  EXPECT_EQ(c.action, CommandAction::LookUp);
  EXPECT_EQ(c.word, "сям'я");
  EXPECT_EQ(c.direction, CommandDirection::FromRussian);
  c = parseCommandLine({"--from", "be", "--selection"});
  EXPECT_EQ(c.action, CommandAction::Selection);
  EXPECT_EQ(c.direction, CommandDirection::FromBelarusian);
  // A word that looks like an option is still the word.
  EXPECT_EQ(parseCommandLine({"--lookup", "--from"}).word, "--from");
}

TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
  const Command c = parseCommandLine({"-platform", "offscreen", "-style", "fusion"});
  EXPECT_EQ(c.action, CommandAction::Start);
  EXPECT_EQ(c.qtOptions, (Args{"-platform", "offscreen", "-style", "fusion"}));
}

TEST(CommandLine, MistakesAreNamed) {
  for (const Args& args :
       {Args{"--lookup"}, Args{"--from"}, Args{"--from", "de", "--selection"}, Args{"--from", "be"},
        Args{"--lookup", "a", "--selection"}, Args{"word"}, Args{"--bogus"}}) {
    const Command c = parseCommandLine(args);
    EXPECT_EQ(c.action, CommandAction::Wrong) << args.front();
    EXPECT_FALSE(c.error.empty());
  }
}

TEST(CommandLine, RequestsReachTheRunningCopyWhole) {
  for (const Args& args :
       {Args{}, Args{"--lookup", "сям'я"}, Args{"--lookup", "a b", "--from", "ru"},
        Args{"--selection"}, Args{"--selection", "--from", "be"}}) {
    const Command sent = parseCommandLine(args);
    const Command got = decodeRequest(encodeRequest(sent));
    EXPECT_EQ(got.action, sent.action) << encodeRequest(sent);
    EXPECT_EQ(got.word, sent.word);
    EXPECT_EQ(got.direction, sent.direction);
  }
  EXPECT_EQ(decodeRequest(encodeRequest(parseCommandLine({"--lookup", "a\nb"}))).word, "a b");
  for (const char* odd : {"", "show\n", "lookup\n", "lookup\nde\nx\n", "format c:\n-\n"})
    EXPECT_EQ(decodeRequest(odd).action, CommandAction::Start) << odd;
}

bool answers() {
  return true;
}
bool silent() {
  return false;
}

TEST(CommandLine, ADesktopIsReachableOnlyWhereOneIsNamed) {
  const Command plain;
  EXPECT_FALSE(desktopReachable(plain, nullptr, nullptr, nullptr, &answers));
  EXPECT_FALSE(desktopReachable(plain, "", "", "", &answers));
  EXPECT_FALSE(desktopReachable(plain, nullptr, nullptr, ":5", &silent));
  EXPECT_TRUE(desktopReachable(plain, nullptr, nullptr, ":0", &answers));
  EXPECT_TRUE(desktopReachable(plain, nullptr, "wayland-0", nullptr, &silent));
  EXPECT_TRUE(desktopReachable(plain, "offscreen", nullptr, nullptr, &silent));
  // X11 named outright needs a display that answers; a later platform of the list may do.
  EXPECT_FALSE(desktopReachable(plain, "xcb", nullptr, ":5", &silent));
  EXPECT_FALSE(desktopReachable(plain, "xcb", "wayland-0", nullptr, &answers));
  EXPECT_TRUE(desktopReachable(plain, "xcb", nullptr, ":0", &answers));
  EXPECT_TRUE(desktopReachable(plain, "xcb;offscreen", nullptr, ":5", &silent));
  EXPECT_TRUE(desktopReachable(plain, "wayland;xcb", "wayland-0", nullptr, &silent));
  EXPECT_TRUE(desktopReachable(parseCommandLine({"-platform", "offscreen"}), nullptr, nullptr,
                               nullptr, &silent));
}

}  // namespace
}  // namespace kardyl
