// mzl import: a dictionary in a format other dictionary programs read, as a dictionary file.
#include <array>

#include "tools/import/Import.h"
#include "tools/import/ImportError.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/PendingFile.h"

namespace kardyl::mzl {

namespace {

// None of these options is given the flag that makes an option take an argument; they are plain
// switches, tested with `has`.
constexpr std::array kOptions = {OptionSpec{"--strict"}, OptionSpec{"--cp1251"},
                                 OptionSpec{"--any-size"}};

constexpr std::string_view kHelp =
    "Converts the dictionary IN into the dictionary file OUT. FORMAT and IN:\n"
    "  dsl       a DSL source file, .dsl or .dsl.dz (UTF-16LE, UTF-8 or the header's code page)\n"
    "  stardict  the .ifo file; .idx (or .idx.gz), .dict (or .dict.dz) and .syn beside it\n"
    "  dictd     the .index file; .dict.dz (or .dict) beside it\n"
    "  tab       a text file of lines \"head-word<TAB>translation\" (UTF-8); more tabs or \\n\n"
    "            separate more translation lines\n"
    "\n"
    "Every head-word becomes a card under the word in lower case without spaces; entries under\n"
    "the same head-word share one card, in the order of the source. Mark-up becomes plain lines\n"
    "(DSL labels [p]...[/p] stay labels). Stress marks (U+0301) are dropped; other characters\n"
    "CP1251 lacks become \"?\" and are counted in the summary.\n"
    "OUT is written under a temporary name beside it and replaced only once complete; the\n"
    "lines wait in an unnamed file under TMPDIR (or /tmp) meanwhile.\n"
    "\n"
    "An import stops when OUT would grow past 64 times the size of the files read (at least\n"
    "16 MiB): that happens only when entries are used over and over, e.g. many index records\n"
    "pointing at one large entry. An entry whose lines take more than 128 MiB is refused.\n"
    "\n"
    "Options:\n"
    "  --strict     refuse a character CP1251 lacks instead of writing \"?\"\n"
    "  --cp1251     the tab-separated file is CP1251 rather than UTF-8\n"
    "  --any-size   write OUT however much larger than the files read it grows\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed (nothing written).\n";

// Least and greatest count of operands are both 3, so `operands[0]` to `operands[2]` in runImport
// can be read without a size check.
constexpr CommandSyntax kSyntax{
    "import", "mzl import [--strict] [--cp1251] [--any-size] FORMAT IN OUT", kHelp, kOptions, 3, 3};

}  // namespace

// Checks the command line in full, then opens OUT, lets the importer write into it piece by piece,
// and commits only when the importer has returned normally.
int runImport(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  const auto format = import::formatNamed(parsed->operands[0]);
  // `*format` is read without a further test below, which relies on usageError not returning.
  if (!format)
    usageError(kSyntax, "unknown format '" + parsed->operands[0] +
                            "' (expected dsl, stardict, dictd or tab)");
  // Refused rather than ignored, since the other formats settle their encoding from the source
  // itself. Like the check above, it runs before OUT is opened, so a mistyped command leaves OUT
  // alone.
  if (parsed->has("--cp1251") && *format != import::Format::Tab)
    usageError(kSyntax, "--cp1251 is for the tab format only");
  const std::string& in = parsed->operands[1];
  const std::string& outPath = parsed->operands[2];
  import::ImportOptions options;
  options.strict = parsed->has("--strict");
  options.tabIsCp1251 = parsed->has("--cp1251");
  options.anyGrowth = parsed->has("--any-size");

  // Opened before the source is read, so an OUT that cannot be written is reported before any
  // conversion work.
  PendingFile out(outPath);
  import::ImportSummary summary;
  try {
    // The importer hands its bytes to the lambda as it goes, so the finished dictionary is not
    // gathered here. A failed write leaves the lambda as a Failure that already names OUT; the
    // handler below takes only ImportError and does not reword it.
    summary = import::importDictionary(*format, in, options,
                                       [&](std::string_view bytes) { out.output().write(bytes); });
  } catch (const import::ImportError& e) {
    // Only the prefix is added here; no path is put in front, unlike fileFailure.
    throw Failure("mzl: " + std::string(e.what()));
  }
  // Skipped by every exception above, which is what keeps a half-converted dictionary from
  // replacing OUT.
  out.commit();
  // Warnings go to standard error, so standard output holds nothing but the report line.
  for (const std::string& note : summary.notes) console.err.write("mzl: warning: " + note + "\n");
  const auto& counts = summary.counts;
  // The two additions below appear only when their count is not 0. With 12 entries, 1 of them
  // skipped, and 2 characters replaced, the line reads like `OUT: 10 cards, 14 translation lines
  // from 12 entries (1 without a head-word or text left out); 2 characters not in CP1251 written
  // as '?' (first at PLACE)`.
  std::string report = outPath + ": " + std::to_string(counts.cards) + " cards, " +
                       std::to_string(counts.lines) + " translation lines from " +
                       std::to_string(counts.entries) + " entries";
  if (counts.skipped > 0)
    report += " (" + std::to_string(counts.skipped) + " without a head-word or text left out)";
  if (summary.replaced > 0)
    report += "; " + std::to_string(summary.replaced) + " characters not in CP1251 written as '?'" +
              " (first at " + summary.firstReplaced + ")";
  console.out.write(report + "\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
