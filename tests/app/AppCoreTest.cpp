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
  // GoogleTest finds this by argument lookup and prints the case name in failures, instead of
  // dumping the raw bytes of the struct.
  friend void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.name; }
};

class FullStop : public ::testing::TestWithParam<FullStopCase> {};

// The full stop is byte 0x2E. A last byte above it gets one added: "/" is 0x2F, so "a/" becomes
// "a/.". ")" is 0x29 and "!" is 0x21, so those texts stay as they are, and so does a text already
// ending in 0x2E. The CP1251 cases end in 0xEC and 0xA0, which pass only if bytes are compared as
// unsigned; as signed chars they would be negative and sort first. The empty message has no last
// byte and stays empty.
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
  // The whole path is converted, so the temporary folder's own name has to be expressible in
  // CP1251 too; otherwise the checks below would mean nothing.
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

// Help and version override a lookup that was already parsed, but not an earlier mistake:
// "--bogus" comes first and its error stands although "--help" follows.
TEST(CommandLine, HelpAndVersionWinWhereverTheyStand) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, CommandAction::Help);
  EXPECT_EQ(parseCommandLine({"-h"}).action, CommandAction::Help);
  EXPECT_EQ(parseCommandLine({"--lookup", "x", "--version"}).action, CommandAction::Version);
  EXPECT_EQ(parseCommandLine({"--bogus", "--help"}).action, CommandAction::Wrong);
}

// The two options may come in either order. "--lookup" takes the next argument whatever it looks
// like, so a word beginning with dashes needs no escaping.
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

// An option and its value are both kept, in their original order, so the list can be handed to Qt
// as it is.
TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
  const Command c = parseCommandLine({"-platform", "offscreen", "-style", "fusion"});
  EXPECT_EQ(c.action, CommandAction::Start);
  EXPECT_EQ(c.qtOptions, (Args{"-platform", "offscreen", "-style", "fusion"}));
}

// The cases are, in turn: a missing word, a missing direction, an unknown direction, a direction
// with nothing to look up, two lookups at once, a bare word and an unknown option.
TEST(CommandLine, MistakesAreNamed) {
  for (const Args& args :
       {Args{"--lookup"}, Args{"--from"}, Args{"--from", "de", "--selection"}, Args{"--from", "be"},
        Args{"--lookup", "a", "--selection"}, Args{"word"}, Args{"--bogus"}}) {
    const Command c = parseCommandLine(args);
    EXPECT_EQ(c.action, CommandAction::Wrong) << args.front();
    EXPECT_FALSE(c.error.empty());
  }
}

// A request is text in lines: the action, the direction with "-" for unchanged, and for a lookup
// the word. Encoding and then decoding must give back the same command, including one with no
// arguments.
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
  // A newline ends a field of the request, so one inside the word has to become a space; kept as
  // it is, it would cut the word off after "a".
  EXPECT_EQ(decodeRequest(encodeRequest(parseCommandLine({"--lookup", "a\nb"}))).word, "a b");
  // Input that does not parse falls back to a plain start. That covers empty text, requests with
  // lines missing, an unknown direction and an unknown action.
  for (const char* odd : {"", "show\n", "lookup\n", "lookup\nde\nx\n", "format c:\n-\n"})
    EXPECT_EQ(decodeRequest(odd).action, CommandAction::Start) << odd;
}

TEST(CommandLine, TheActivationTokenGoesAlongWithEveryRequest) {
  for (const Args& args : {Args{}, Args{"--lookup", "хата"}, Args{"--selection", "--from", "ru"}}) {
    Command sent = parseCommandLine(args);
    // The token travels on the first line, after the action and a space. That is why the word
    // "show x" is tested below: on its own line, its space must not be taken for that separator.
    sent.activationToken = "kwin-42_x:1";
    const Command got = decodeRequest(encodeRequest(sent));
    EXPECT_EQ(got.activationToken, sent.activationToken) << encodeRequest(sent);
    EXPECT_EQ(got.action, sent.action);
    EXPECT_EQ(got.word, sent.word);
    EXPECT_EQ(got.direction, sent.direction);
  }
  // A word with a space is still the word.
  const Command word = decodeRequest(encodeRequest(parseCommandLine({"--lookup", "show x"})));
  EXPECT_EQ(word.word, "show x");
  EXPECT_TRUE(word.activationToken.empty());
  // A token that could break the request or the environment is not passed on.
  for (const std::string& bad :
       {std::string("two words"), std::string(300, 'a'), std::string("\x01")}) {
    Command sent = parseCommandLine({"--selection"});
    sent.activationToken = bad;
    // The encoder leaves a bad token out and still sends the request. The decoder checks again by
    // itself, so a token written straight into the text is dropped too.
    EXPECT_EQ(encodeRequest(sent), "selection\n-\n");
    EXPECT_TRUE(decodeRequest("selection " + bad + "\n-\n").activationToken.empty());
  }
}

// requestLength gives the size in bytes of the first request in the text, or 0 while it is still
// incomplete. A reader can therefore call it after each piece of input and knows where the request
// ends even if more bytes follow.
TEST(CommandLine, ARequestIsWholeOnceItsLinesAreIn) {
  for (const Args& args : {Args{}, Args{"--lookup", ""}, Args{"--lookup", "сям'я", "--from", "ru"},
                           Args{"--selection"}}) {
    for (const std::string token : {"", "kwin-42_x:1"}) {
      Command command = parseCommandLine(args);
      command.activationToken = token;
      const std::string request = encodeRequest(command);
      // Whole only at its end, and no more than it is when more follows.
      for (std::size_t cut = 0; cut < request.size(); ++cut)
        EXPECT_EQ(requestLength(request.substr(0, cut)), 0u) << request << cut;
      EXPECT_EQ(requestLength(request), request.size()) << request;
      EXPECT_EQ(requestLength(request + "show\n"), request.size()) << request;
    }
  }
  // "what" and its newline make 5 bytes; "else" belongs to whatever comes next.
  EXPECT_EQ(requestLength("what\nelse"), 5u);  // unknown: a plain start, one line
}

TEST(CommandLine, AWordTooLongForARequestIsCutBetweenCharacters) {
  // "ў" is two bytes in UTF-8: an odd number of bytes of room falls inside one.
  for (const std::size_t letters :
       {kMaxRequestBytes, kMaxRequestBytes / 2 - 5, kMaxRequestBytes / 2 - 4}) {
    std::string word;
    for (std::size_t i = 0; i < letters; ++i) word += "\xD1\x9E";
    const std::string request = encodeRequest(parseCommandLine({"--lookup", word}));
    EXPECT_LE(request.size(), kMaxRequestBytes);
    EXPECT_EQ(requestLength(request), request.size());
    const std::string got = decodeRequest(request).word;
    // An odd size would mean half a letter was left at the end. The next check makes sure the cut
    // took bytes only from the end of the word.
    EXPECT_EQ(got.size() % 2, 0u);
    EXPECT_EQ(word.compare(0, got.size(), got), 0);
  }
}

// These two replace the probe that asks whether an X display answers, so the test needs no real
// display.
bool answers() {
  return true;
}
bool silent() {
  return false;
}

// The strings are, in order, the platform list, the Wayland display and the X display. An empty
// string counts as not set, like a null pointer. The probe decides only for X11: a Wayland display
// or the offscreen platform is accepted even when the probe is silent.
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
  // Naming xcb rules out falling back to the Wayland display, and with no X display given the
  // answering probe does not help.
  EXPECT_FALSE(desktopReachable(plain, "xcb", "wayland-0", nullptr, &answers));
  EXPECT_TRUE(desktopReachable(plain, "xcb", nullptr, ":0", &answers));
  EXPECT_TRUE(desktopReachable(plain, "xcb;offscreen", nullptr, ":5", &silent));
  EXPECT_TRUE(desktopReachable(plain, "wayland;xcb", "wayland-0", nullptr, &silent));
  // A platform given on the command line counts just like one in the first string.
  EXPECT_TRUE(desktopReachable(parseCommandLine({"-platform", "offscreen"}), nullptr, nullptr,
                               nullptr, &silent));
}

}  // namespace
}  // namespace kardyl
