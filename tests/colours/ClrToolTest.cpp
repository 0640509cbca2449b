/*
 * Checks the text form of colour schemes at three levels: single colour fields, whole sources, and
 * the clr tool, which builds a file of fixed-size records from such a text and lists it back. The
 * first two levels call the parse and format functions directly, as round trips and as tables of
 * refused input. The tool tests go through the shell: run() executes a command line put together
 * with quoted(), and the test then examines the exit status and the files in its own TempDir. The
 * last test reads the shipped scheme file through SchemeFile and compares it with the text source.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "colours/SchemeFile.h"
#include "files/Error.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinMemory.h"
#include "tools/clr/SchemeSource.h"

namespace kardyl::clr {
namespace {

using testing::CaseName;
using testing::TempDir;

// Keeps the 32-bit pattern while changing the type, so 0xFFFFFFFF compares equal to the -1 that
// the source test expects.
ColourValue bitsOf(std::uint32_t bits) {
  return static_cast<ColourValue>(bits);
}

// ---- colour fields ------------------------------------------------------------------------

struct ColourCase {
  // PrintTo puts this in failure output in place of the struct's raw content.
  const char* name;
  std::string text;
  // nullopt means the text must be refused.
  std::optional<std::uint32_t> bits;
  friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class ColourField : public ::testing::TestWithParam<ColourCase> {};

// The presence of a result is compared first and ends the test on a mismatch. Once past it, a
// value in got implies one in c.bits, so both can be dereferenced.
TEST_P(ColourField, Parses) {
  const ColourCase& c = GetParam();
  const auto got = parseColour(c.text);
  ASSERT_EQ(got.has_value(), c.bits.has_value()) << '"' << c.text << '"';
  if (got) {
    EXPECT_EQ(*got, bitsOf(*c.bits)) << '"' << c.text << '"';
  }
}

// The refused rows mark the edges of the grammar. Hex takes at most eight digits and at least one,
// with no sign or second prefix after 0x, and the number after sys: ends at 255, the largest that
// fits the low byte: sys:255 gives 0x800000FF.
INSTANTIATE_TEST_SUITE_P(
    Clr, ColourField,
    ::testing::Values(
        ColourCase{"plain", "0x00112233", 0x00112233}, ColourCase{"short hex", "0XaBc", 0xABC},
        ColourCase{"all bits", "0xFFFFFFFF", 0xFFFFFFFF},
        ColourCase{"spaces around", "  0x10 ", 0x10}, ColourCase{"window", "clWindow", 0x80000005},
        ColourCase{"window text any case", "CLWINDOWTEXT", 0x80000008},
        ColourCase{"button face", "clBtnFace", 0x8000000F},
        ColourCase{"highlight text", "clHighlightText", 0x8000000E},
        ColourCase{"by number", "sys:8", 0x80000008},
        ColourCase{"highest number", "sys:255", 0x800000FF}, ColourCase{"empty", "", std::nullopt},
        ColourCase{"prefix only", "0x", std::nullopt},
        ColourCase{"nine digits", "0x123456789", std::nullopt},
        ColourCase{"signed hex", "0x-1", std::nullopt},
        ColourCase{"plus hex", "0x+1", std::nullopt},
        ColourCase{"double prefix", "0x0x1", std::nullopt},
        ColourCase{"decimal", "123", std::nullopt}, ColourCase{"word", "red", std::nullopt},
        ColourCase{"number missing", "sys:", std::nullopt},
        ColourCase{"number too large", "sys:256", std::nullopt},
        ColourCase{"negative number", "sys:-1", std::nullopt},
        ColourCase{"unknown name", "clWindowX", std::nullopt}),
    CaseName());

// Comparing the full 32 bits shows that the short forms are used only where they lose nothing.
// 0x80FF0008 has the low byte of clWindowText, but that name reads back as 0x80000008, so the
// value needs a form that keeps its middle bytes.
TEST(ClrColours, EveryValueFormatsToTextThatParsesBack) {
  std::vector<std::uint32_t> values = {0,          1,          0x00FFFFFF, 0x01000000,
                                       0x7FFFFFFF, 0x80000100, 0x80FF0008, 0xFFFFFFFF};
  // Covers each low byte under the system mark, whether or not the index has a colour name.
  for (std::uint32_t i = 0; i < 256; ++i) values.push_back(0x80000000u | i);
  for (const std::uint32_t v : values) {
    const std::string text = formatColour(bitsOf(v));
    EXPECT_EQ(parseColour(text), std::optional<ColourValue>(bitsOf(v))) << text;
  }
  EXPECT_EQ(formatColour(bitsOf(0x80000008)), "clWindowText");
  // 0x19 is 25, an index without a name, so the numeric form is written.
  EXPECT_EQ(formatColour(bitsOf(0x80000019)), "sys:25");
  EXPECT_EQ(formatColour(bitsOf(0)), "0x00000000");
  EXPECT_EQ(formatColour(bitsOf(0x00ABCDEF)), "0x00ABCDEF");
}

// ---- whole sources ------------------------------------------------------------------------

TEST(ClrSource, ReadsSchemesSkippingCommentsAndBlankLines) {
  // One source gathers the tolerated variations: a byte order mark before the first comment, an
  // empty line, a CRLF ending, an empty name, spaces around a colour and a last line without a
  // newline. The mark has to be dropped before the check for #, or the first line would count as a
  // scheme.
  const std::string text =
      "\xEF\xBB\xBF# comment\n"
      "\n"
      "Цёмная\t0x00262626\tclWindowText\r\n"
      "\tsys:5\t0x1\n"
      "# another\n"
      "with space \t  clBtnFace \t0xFFFFFFFF";
  const auto schemes = parseSchemeSource(text, "s.txt");
  ASSERT_EQ(schemes.size(), 3u);
  // Names come out in Windows-1251, one byte per letter, although the source is UTF-8: six letters
  // give six bytes.
  EXPECT_EQ(schemes[0].name, "\xD6\xB8\xEC\xED\xE0\xFF");
  EXPECT_EQ(schemes[0].colours.background, 0x00262626);
  EXPECT_EQ(schemes[0].colours.text, bitsOf(0x80000008));
  EXPECT_EQ(schemes[1].name, "");
  EXPECT_EQ(schemes[1].colours.background, bitsOf(0x80000005));
  // Spaces are trimmed around colours but kept in names, so the one before the tab survives.
  EXPECT_EQ(schemes[2].name, "with space ");
  EXPECT_EQ(schemes[2].colours.text, -1);
  // And back: the text form of what was read reads the same again.
  const auto again = parseSchemeSource(formatSchemeSource(schemes), "again");
  // Stops here if the counts differ, because the loop indexes both vectors with the same i.
  ASSERT_EQ(again.size(), schemes.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, schemes[i].name);
    EXPECT_EQ(again[i].colours.background, schemes[i].colours.background);
    EXPECT_EQ(again[i].colours.text, schemes[i].colours.text);
  }
}

struct BadLineCase {
  const char* name;
  // Without its newline, which the test adds.
  std::string line;
  // A part of the message that must appear somewhere after the position.
  std::string complaint;
  friend void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }
};

class BadLine : public ::testing::TestWithParam<BadLineCase> {};

// The bad line stands third, after a comment and a good scheme, so the expected number 3 also
// proves that comment lines are counted. A good line follows it, so the error cannot come from
// merely reaching the end of the text.
TEST_P(BadLine, IsReportedWithItsLineNumber) {
  const BadLineCase& c = GetParam();
  const std::string text = "# ok\nGood\tclWindow\tclWindowText\n" + c.line + "\nLater\t0x1\t0x2\n";
  try {
    parseSchemeSource(text, "src.txt");
    FAIL() << "accepted";
  } catch (const Error& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(message.rfind("src.txt:3: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
  }
}

// Two tabs make a well-formed line even when a field is empty: "Name\t0x1\t" passes the tab check
// and fails on the text colour "". The overlong case splits its literal because b and c are hex
// digits and would otherwise be taken into the \x81 escape.
INSTANTIATE_TEST_SUITE_P(
    Clr, BadLine,
    ::testing::Values(
        BadLineCase{"no tabs", "Name 0x1 0x2", "expected name<TAB>"},
        BadLineCase{"one tab", "Name\t0x1", "expected name<TAB>"},
        BadLineCase{"three tabs", "Name\t0x1\t0x2\t0x3", "expected name<TAB>"},
        BadLineCase{"bad background", "Name\tblue\t0x2", "background colour \"blue\""},
        BadLineCase{"bad text", "Name\t0x1\t", "text colour \"\""},
        BadLineCase{"not cp1251", "\xE6\x97\xA5\t0x1\t0x2", "U+65E5"},
        // Broken UTF-8 is refused, never read as another letter ("\xC1\x81" is an overlong "A").
        BadLineCase{"overlong utf-8",
                    "\xC1\x81"
                    "bc\t0x302010\t0xF0F0F0",
                    "U+FFFD"},
        BadLineCase{"surrogate", "a\xED\xA0\x80\t0x1\t0x2", "U+FFFD"},
        BadLineCase{"cut-off sequence", "a\xD0\t0x1\t0x2", "U+FFFD"},
        BadLineCase{"name too long", std::string(101, 'n') + "\t0x1\t0x2", "101 bytes"}),
    CaseName());

// A tab would split the name into two fields, a line feed would end the line, and a leading #
// would turn the scheme into a comment. Formatting throws instead of writing text that reads back
// differently; a # further on does no harm.
TEST(ClrSource, NamesWithoutATextFormAreRefused) {
  for (const std::string name : {"a\tb", "a\nb", "a\rb", "#a"}) {
    EXPECT_THROW(formatSchemeSource({SchemeRecord{name, {}}}), Error) << name;
  }
  EXPECT_NO_THROW(formatSchemeSource({SchemeRecord{"a#", {}}}));
}

// The backslash itself has to be doubled, otherwise a name that really contains the four
// characters \x00 would come back as a single zero byte.
TEST(ClrSource, ControlBytesAndBackslashesInANameAreEscapedBothWays) {
  // The length is given because the name holds a zero byte, at which a plain C string would end
  // after "a".
  const std::string name("a\0b\x1B[2J\\c\x7F", 10);
  const std::string text = formatSchemeSource({SchemeRecord{name, {}}});
  // The name field runs up to the first tab, since a name cannot contain one.
  EXPECT_EQ(text.substr(0, text.find('\t')), "a\\x00b\\x1B[2J\\\\c\\x7F");
  const auto back = parseSchemeSource(text, "t");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, name);
  // A backslash that starts no escape stays as written.
  EXPECT_EQ(parseSchemeSource("c:\\dir\\x9z\t0x1\t0x2\n", "t")[0].name, "c:\\dir\\x9z");
}

// ---- the tool itself ----------------------------------------------------------------------

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  // Exit statuses lie in 0 to 255, so -1 matches no expected value when the shell was ended by a
  // signal or could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes make the shell take spaces and special characters literally. The string must not
// contain a single quote, which would end the quoting.
std::string quoted(const std::string& s) {
  return "'" + s + "'";
}

TEST(ClrTool, BuildThenListGivesTheSourceBack) {
  TempDir dir;
  // Written exactly as the tool formats it, with eight upper-case hex digits and names where they
  // exist, so the listing can be compared byte for byte. The heading is added separately because
  // comments are not stored in the records.
  const std::string source =
      "Сістэмныя колеры\tclWindow\tclWindowText\n"
      "\tsys:25\t0x80FF0008\n"
      "Цёмная\t0x00262626\t0x00E6E6E6\n";
  const std::string text = dir.write("s.txt", "# heading\n" + source);
  const std::string out = (dir.path() / "colors.clr").string();
  const std::string listed = (dir.path() / "listed.txt").string();
  ASSERT_EQ(run(quoted(KARDYL_CLR) + " build " + quoted(text) + " " + quoted(out)), 0);
  EXPECT_EQ(dir.read("colors.clr").size(), 3 * kSchemeRecordBytes);
  ASSERT_EQ(run(quoted(KARDYL_CLR) + " list " + quoted(out) + " > " + quoted(listed)), 0);
  EXPECT_EQ(dir.read("listed.txt"), source);
}

// The first line is valid and only the second fails, so a tool that wrote records before the whole
// text was checked would leave a trace. Both a new output and an existing one are tried: the first
// must not appear, the second must keep its contents.
TEST(ClrTool, BadLineWritesNothing) {
  TempDir dir;
  const std::string text = dir.write("s.txt", "A\t0x1\t0x2\nB\t0x1\tgreen\n");
  const std::string errors = (dir.path() / "errors.txt").string();
  const std::string fresh = (dir.path() / "fresh.clr").string();
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " build " + quoted(text) + " " + quoted(fresh) + " 2> " +
                quoted(errors)),
            2);
  EXPECT_NE(dir.read("errors.txt").find("s.txt:2: "), std::string::npos) << dir.read("errors.txt");
  EXPECT_FALSE(std::filesystem::exists(fresh));

  const std::string existing = dir.write("old.clr", "old contents");
  EXPECT_EQ(
      run(quoted(KARDYL_CLR) + " build " + quoted(text) + " " + quoted(existing) + " 2>/dev/null"),
      2);
  EXPECT_EQ(dir.read("old.clr"), "old contents");
}

TEST(ClrTool, UsageAndMissingFiles) {
  TempDir dir;
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " 2>/dev/null"), 2);
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " frob a b 2>/dev/null"), 2);
  const std::string missing = quoted((dir.path() / "none").string());
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " list " + missing + " 2>/dev/null"), 2);
  // The suffix follows the closing quote directly, so the shell joins both into one argument.
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " build " + missing + " " + missing + ".clr 2>/dev/null"), 2);
}

// Each failure is one line on standard error naming what it concerns, and exit status 2.
struct FailureCase {
  const char* name;
  std::string arguments;  // after the tool's name; DIR is the test's folder
  std::string message;    // DIR as above
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ClrFailure : public ::testing::TestWithParam<FailureCase> {};

// Replaces each DIR in the text. The search resumes where the replacement begins, so the folder's
// path must not itself contain DIR.
std::string withFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find("DIR"); at != text.npos; at = text.find("DIR", at))
    text.replace(at, 3, folder);
  return text;
}

// Each case gets the same set of inputs in a fresh folder, and picks from them through its
// arguments.
TEST_P(ClrFailure, SaysOneClearThingAndExitsWith2) {
  const FailureCase& c = GetParam();
  TempDir dir;
  const std::string folder = dir.path().string();
  dir.write("good.txt", "A\t0x1\t0x2\n");
  dir.write("empty.txt", "# nothing but a comment\n");
  // One record's worth of filler is enough for the listing cases, whose failure lies in the
  // output.
  dir.write("good.clr", std::string(kSchemeRecordBytes, 'a'));
  std::filesystem::create_directory(dir.path() / "folder");
  // The arguments go in unquoted because some carry redirections of standard output that the shell
  // must interpret.
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " " + withFolder(c.arguments, folder) + " 2>" +
                quoted(folder + "/errors")),
            2);
  // Comparing the whole file also rules out a second line of output.
  EXPECT_EQ(dir.read("errors"), withFolder(c.message, folder) + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.clr"));
}

// On Linux, writes to /dev/full fail for lack of space, and >&- starts the tool with standard
// output closed.
INSTANTIATE_TEST_SUITE_P(
    Clr, ClrFailure,
    ::testing::Values(
        FailureCase{"folder as text", "build DIR/folder DIR/out.clr",
                    "clr: DIR/folder: File access denied"},
        FailureCase{"device as text", "build /dev/null DIR/out.clr",
                    "clr: /dev/null: File access denied"},
        FailureCase{"text without schemes", "build DIR/empty.txt DIR/out.clr",
                    "clr: DIR/empty.txt: no schemes; the colours file needs at least one"},
        FailureCase{"missing text names the text", "build DIR/none.txt DIR/out.clr",
                    "clr: DIR/none.txt: File not found"},
        FailureCase{"output into a missing folder", "build DIR/good.txt DIR/no/out.clr",
                    "clr: DIR/no/out.clr: Invalid filename"},
        FailureCase{"listing to a full disk", "list DIR/good.clr >/dev/full",
                    "clr: standard output: Disk full"},
        FailureCase{"listing to a closed output", "list DIR/good.clr >&-",
                    "clr: standard output is closed"},
        FailureCase{"listing a folder", "list DIR/folder", "clr: DIR/folder: File access denied"}),
    CaseName());

// The text is read as it comes: a line without end (a sparse gigabyte) is refused in the memory
// of a line, and a long text of short lines is built in the memory of a block.
TEST(ClrTool, BuildReadsTheTextAsItComes) {
  TempDir dir;
  const std::string endless = dir.write("endless.txt", "A\t0x1\t0x2\n");
  // Extending the file fills it with zero bytes, so the second line never meets a newline.
  std::filesystem::resize_file(endless, std::uintmax_t{1} << 30);
  std::string lines;
  for (int i = 0; i < 100'000; ++i) lines += "S" + std::to_string(i) + "\t0x1\t0x2\n";
  const std::string many = dir.write("many.txt", lines);
  const std::string out = (dir.path() / "out.clr").string();
  // Sanitizers reserve vast address ranges up front: there the limit says nothing.
  const std::string limit = testing::kAddressSpaceLimited ? "ulimit -v 65536; " : "";
  EXPECT_EQ(run(limit + quoted(KARDYL_CLR) + " build " + quoted(endless) + " " + quoted(out) +
                " 2>" + quoted((dir.path() / "errors").string())),
            2);
  EXPECT_EQ(dir.read("errors"), "clr: " + endless + ":2: a line longer than 64 KiB\n");
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(run(limit + quoted(KARDYL_CLR) + " build " + quoted(many) + " " + quoted(out)), 0);
  EXPECT_EQ(std::filesystem::file_size(out), 100'000 * kSchemeRecordBytes);
}

// Replacing the output by renaming a finished file over it would turn the device into an ordinary
// file. The node is a private copy of the null device, so such a failure cannot damage the
// system's own.
TEST(ClrTool, ADeviceOrPipeAsOutputIsWrittenIntoNotReplaced) {
  TempDir dir;
  const std::string text = dir.write("s.txt", "A\t0x1\t0x2\n");
  const std::string device = (dir.path() / "null").string();
  // Making device nodes needs privileges; without them the whole test is skipped, the pipe part
  // included.
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make device nodes";
  EXPECT_EQ(run(quoted(KARDYL_CLR) + " build " + quoted(text) + " " + quoted(device)), 0);
  struct stat st {};
  // lstat examines the directory entry itself and would not follow a link put in its place.
  ASSERT_EQ(::lstat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // Standard output through its link: the pipe gets the records.
  const std::string piped = (dir.path() / "piped").string();
  // The shell returns the status of cat, the last command of the pipe, so the size check below is
  // what shows that the tool wrote its record.
  EXPECT_EQ(
      run(quoted(KARDYL_CLR) + " build " + quoted(text) + " /dev/stdout | cat >" + quoted(piped)),
      0);
  EXPECT_EQ(dir.read("piped").size(), kSchemeRecordBytes);
}

// Passing the limit raises SIGXFSZ, which ends a process by default. Status 2 and a message
// therefore require the tool to survive it and see the write fail.
TEST(ClrTool, TheFileSizeLimitIsReportedAndLeavesNothingBehind) {
  TempDir dir;
  std::string source;
  for (int i = 0; i < 20; ++i) source += "Scheme " + std::to_string(i) + "\t0x1\t0x2\n";
  const std::string text = dir.write("s.txt", source);
  const std::string out = dir.write("out.clr", "old");
  // ulimit -f counts blocks of 1024 bytes; the 20 records need 2240.
  EXPECT_EQ(run("ulimit -f 1; " + quoted(KARDYL_CLR) + " build " + quoted(text) + " " +
                quoted(out) + " 2>" + quoted((dir.path() / "errors").string())),
            2);
  EXPECT_EQ(dir.read("errors"), "clr: " + out + ": Disk full\n");
  EXPECT_EQ(dir.read("out.clr"), "old");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The text, the old output and the error file; a fourth entry would be a leftover temporary
  // file.
  EXPECT_EQ(entries, 3u);
}

// The scheme file the build makes for the program.
TEST(ClrTool, ShippedSchemesStartWithTheSystemLook) {
  SchemeFile file;
  std::vector<std::string> names;
  // The names are loaded before readScheme is called by index below.
  file.loadNames(KARDYL_COLORS_CLR, [&](const std::string& n) { names.push_back(n); });
  // Every scheme of the source, in its order.
  std::ifstream in(KARDYL_COLORS_TXT, std::ios::binary);
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> sourceNames;
  for (const SchemeRecord& scheme : parseSchemeSource(source, KARDYL_COLORS_TXT))
    sourceNames.push_back(scheme.name);
  EXPECT_EQ(names, sourceNames);
  // Ends the test here on an empty list, before names[0] is used.
  ASSERT_FALSE(names.empty());
  // "Сістэмныя колеры"
  EXPECT_EQ(names[0], "\xD1\xB3\xF1\xF2\xFD\xEC\xED\xFB\xFF \xEA\xEE\xEB\xE5\xF0\xFB");
  // The first scheme must refer to the system's window and window text colours, not to fixed
  // values.
  EXPECT_EQ(file.readScheme(0).background, bitsOf(0x80000005));
  EXPECT_EQ(file.readScheme(0).text, bitsOf(0x80000008));
  // The parser accepts an empty name, so the shipped list needs its own check.
  for (const std::string& n : names) EXPECT_FALSE(n.empty());
}

}  // namespace
}  // namespace kardyl::clr
