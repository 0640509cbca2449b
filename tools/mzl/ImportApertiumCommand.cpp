// mzl import-apertium: a dictionary made from the Belarusian–Russian lexicon of Apertium.
#include <array>

#include "files/Error.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--lexicon", true}};

constexpr std::string_view kHelp =
    "Builds the dictionary file OUT from the bilingual lexicon of Apertium's Belarusian-Russian\n"
    "language pair (Debian package apertium-bel-rus), which lt-print (package lttoolbox-dev)\n"
    "dumps for it.\n"
    "\n"
    "Every Belarusian lemma becomes one card, filed under the lemma in lower case without\n"
    "spaces; every Russian lemma it translates to becomes one translation line, in lower case,\n"
    "headed by its part of speech, e.g. [m1][t][p]наз.[/p] дом[/t]. Punctuation, number\n"
    "patterns and words CP1251 cannot spell are left out. Cards are sorted by head-word.\n"
    "OUT is written under a temporary name beside it and replaced only once complete.\n"
    "\n"
    "Options:\n"
    "  --lexicon BIN  the compiled lexicon (default\n"
    "                 /usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin)\n"
    "  --help         show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed (nothing written).\n";

constexpr CommandSyntax kSyntax{
    "import-apertium", "mzl import-apertium [--lexicon BIN] OUT", kHelp, kOptions, 1, 1};

}  // namespace

int runImportApertium(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  const std::string lexicon = parsed->value("--lexicon", apertium::kDefaultLexicon);
  const std::string& out = parsed->operands[0];

  apertium::AttDump dump;
  try {
    dump = apertium::dumpLexicon(lexicon);
  } catch (const InOutError& e) {
    throw fileFailure(lexicon, e);
  }
  apertium::ImportSummary summary;
  try {
    summary = apertium::writeDictionary(dump, out);
  } catch (const InOutError& e) {
    throw fileFailure(out, e);
  }
  console.out.write(out + ": " + std::to_string(summary.cards) + " cards, " +
                    std::to_string(summary.lines) + " translation lines from " +
                    std::to_string(summary.walk.pairs) + " word pairs (" +
                    std::to_string(summary.pairs.noPartOfSpeech) + " punctuation or untagged, " +
                    std::to_string(summary.pairs.notInCodePage) + " not in CP1251)\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
