// mzl check: what in a dictionary file would hide cards or show them wrongly.
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/DictionaryCheck.h"

namespace kardyl::mzl {

namespace {

constexpr std::string_view kHelp =
    "Reads the dictionary file DICT as the program does and prints, one line per problem as\n"
    "DICT:LINE: text, what would make cards unreachable or show them wrongly:\n"
    "  - an empty line at the start, two in a row, a card without translation lines, a\n"
    "    missing empty line between cards, no empty line after the last card;\n"
    "  - a first translation line without [m1];\n"
    "  - a head-word with spaces or capital letters, or one that heads an earlier card\n"
    "    other than the card right before it (a second card of a head-word is read only\n"
    "    by the search from Russian, which reads every card);\n"
    "  - a translation line of 11 bytes or fewer, which shows as an empty line;\n"
    "  - a lone LF inside a line (LF-only line ends), a byte 0x1A before the end of the\n"
    "    file.\n"
    "A file without problems gets one line: DICT: N cards, N lines, no problems.\n"
    "\n"
    "Options:\n"
    "  --help     show this help\n"
    "\n"
    "Exit status: 0 nothing found, 1 problems found, 2 failed.\n";

// The two numbers at the end are the fewest and the most operands, so exactly one DICT is taken;
// the empty braces leave the command without options of its own.
constexpr CommandSyntax kSyntax{"check", "mzl check DICT", kHelp, {}, 1, 1};

}  // namespace

int runCheck(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  // An empty result means there is nothing to run and counts as success. Past this point
  // operands[0] exists, as kSyntax demands one.
  if (!parsed) return kExitOk;
  const std::string& name = parsed->operands[0];
  bool found = false;
  // Findings are printed from the callback as they come, not collected, so a run that ends in a
  // Failure may already have printed some. The returned size counts lines and cards but not
  // findings, hence the separate flag.
  const CheckedSize size = checkDictionary(name, [&](const Finding& finding) {
    found = true;
    console.out.write(name + ":" + std::to_string(finding.line) + ": " + finding.text + "\n");
  });
  // One finding is enough for status 1, and returning here keeps the "no problems" line out of a
  // report that lists some.
  if (found) return kExitNegative;
  console.out.write(name + ": " + std::to_string(size.cards) + " cards, " +
                    std::to_string(size.lines) + " lines, no problems\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
