// mzl decode: a stored dictionary file to readable card text.
#include <array>
#include <optional>

#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/DictionaryDecoder.h"
#include "tools/mzl/EndMarker.h"
#include "tools/mzl/PendingFile.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--cp1251"}};

constexpr std::string_view kHelp =
    "Writes the lines the program reads from the dictionary file DICT as readable card text,\n"
    "each followed by LF, to OUT or to standard output. 'mzl encode' turns the text back into\n"
    "the same file.\n"
    "\n"
    "The text is UTF-8, or CP1251 with --cp1251 (the exact bytes). CP1251 has no character\n"
    "for the byte 0x98; in UTF-8 it is written as U+0098, which 'mzl encode' reads back as\n"
    "0x98. A line that holds a CR or LF once decoded cannot be written as text and ends the\n"
    "run with DICT:LINE:COLUMN. The program reads nothing after a byte 0x1A; neither does\n"
    "decode, which says so on standard error when bytes follow it.\n"
    "OUT is written under a temporary name beside it and replaced only once complete.\n"
    "\n"
    "Options:\n"
    "  --cp1251   write CP1251 rather than UTF-8\n"
    "  --help     show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed.\n";

// One operand sends the text to standard output, two name the file to write; runDecode relies on
// there being no third.
constexpr CommandSyntax kSyntax{"decode", "mzl decode [--cp1251] DICT [OUT]", kHelp, kOptions, 1,
                                2};

}  // namespace

int runDecode(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  const std::string& name = parsed->operands[0];
  const TextForm form = parsed->has("--cp1251") ? TextForm::Cp1251 : TextForm::Utf8;
  DictionaryFile dictionary;
  dictionary.assign(name);
  if (parsed->operands.size() == 2) {
    // A line that cannot be written as text throws out of decodeDictionary before commit() is
    // reached, so an OUT that was there before is not replaced.
    PendingFile out(parsed->operands[1]);
    decodeDictionary(dictionary, name, form, out.output());
    out.commit();
  } else {
    // Nothing is held back on this path: lines before a failing one may already have been written.
    decodeDictionary(dictionary, name, form, console.out);
  }
  // Looked for in a second pass over the file, after the text is written. The notice goes to
  // standard error so that it cannot mix with the decoded text, and the status stays 0. In a file
  // of 100 bytes with its first 0x1A at offset 89, it reports 10 bytes left out.
  if (const auto marker = findEndMarker(name))
    console.err.write("mzl: " + name + ":" + std::to_string(marker->line) + ":" +
                      std::to_string(marker->column) + ": byte 0x1A ends the data; the " +
                      std::to_string(marker->bytesAfter) + " bytes after it were left out\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
