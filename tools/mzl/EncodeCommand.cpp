// mzl encode: readable card text to a stored dictionary file.
#include <array>

#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/DictionaryEncoder.h"
#include "tools/mzl/PendingFile.h"
#include "tools/mzl/TextLines.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--cp1251"}};

constexpr std::string_view kHelp =
    "Stores the readable card text PLAIN as the dictionary file OUT: every line shifted as\n"
    "the program reads it and ended by CR LF.\n"
    "\n"
    "PLAIN is UTF-8 (a byte-order mark at its start is skipped), or CP1251 with --cp1251;\n"
    "its lines end with LF or CR LF. A character a dictionary line cannot hold is refused\n"
    "with PLAIN:LINE:COLUMN (columns count characters) and nothing is written:\n"
    "  - a character outside CP1251, or broken UTF-8;\n"
    "  - a CR that does not end a line;\n"
    "  - U+0008 and U+0015, which would be stored as CR and 0x1A and so read as a line end\n"
    "    and as the end of the data.\n"
    "OUT is written under a temporary name beside it and replaced only once complete.\n"
    "\n"
    "Options:\n"
    "  --cp1251   PLAIN is CP1251 rather than UTF-8\n"
    "  --help     show this help\n"
    "\n"
    "Exit status: 0 written, 2 refused or failed.\n";

// Both operands are required: unlike decode, there is no form that writes to standard output.
constexpr CommandSyntax kSyntax{"encode", "mzl encode [--cp1251] PLAIN OUT", kHelp, kOptions, 2, 2};

}  // namespace

int runEncode(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  // Also given to the encoder as the source name, so refusals start with the path as the user
  // typed it.
  const std::string& plain = parsed->operands[0];
  const TextForm form = parsed->has("--cp1251") ? TextForm::Cp1251 : TextForm::Utf8;
  // Declared before the encoder, which keeps a reference to its output and must not outlive it.
  PendingFile out(parsed->operands[1]);
  DictionaryEncoder encoder(form, plain, out.output());
  // One encoder serves the whole file, as it counts the lines and joins characters that are split
  // between two pieces. A refusal leaves through this call as an exception.
  forEachTextLine(
      plain, [&](std::string_view piece, bool lineEnds) { encoder.addPiece(piece, lineEnds); });
  // Reached only when every line was accepted; until then OUT has not been replaced.
  out.commit();
  return kExitOk;
}

}  // namespace kardyl::mzl
