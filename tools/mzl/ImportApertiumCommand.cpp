// mzl import-apertium: a dictionary made from Apertium's Belarusian–Russian language pair.
#include <array>

#include "files/Error.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/apertium/Texts.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--lexicon", true}, OptionSpec{"--reverse", true},
                                 OptionSpec{"--analyser", true}, OptionSpec{"--no-forms", false}};

constexpr std::string_view kHelp =
    "Builds the dictionary file OUT from Apertium's Belarusian-Russian language pair (Debian\n"
    "package apertium-bel-rus), whose compiled files lt-print (package lttoolbox-dev) dumps.\n"
    "\n"
    "Every Belarusian lemma of the two bilingual lexicons becomes one card, filed under the\n"
    "lemma in lower case without spaces; every Russian lemma it translates to becomes one\n"
    "translation line, in lower case, followed by the grammar: a noun's gender, a verb's aspect,\n"
    "or the part of speech, e.g. [m1][t]изба [p](ж.)[/p][/t]. Every inflected form that the\n"
    "analyser knows of such a lemma becomes a form card, e.g. хаты: (хата, р. адз.; н. мн.)\n"
    "дом, изба; the \"(\" in front keeps form cards out of the search from Russian. Punctuation,\n"
    "number patterns and words CP1251 cannot spell are left out. Cards are sorted by head-word.\n"
    "OUT is written under a temporary name beside it and replaced only once complete.\n"
    "\n"
    "Options:\n"
    "  --lexicon BIN   a compiled Belarusian-Russian lexicon (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin); when given,\n"
    "                  the two defaults below are left out unless named too\n"
    "  --reverse BIN   a compiled Russian-Belarusian lexicon, read the other way round (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/rus-bel.autobil.bin)\n"
    "  --analyser BIN  a compiled Belarusian morphological analyser for the form cards (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/bel-rus.automorf.bin)\n"
    "  --no-forms      no form cards\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed (nothing written).\n";

constexpr CommandSyntax kSyntax{
    "import-apertium",
    "mzl import-apertium [--lexicon BIN] [--reverse BIN] [--analyser BIN] [--no-forms] OUT",
    kHelp,
    kOptions,
    1,
    1};

}  // namespace

int runImportApertium(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  apertium::ImportSources sources;
  if (parsed->has("--lexicon")) {
    sources.lexicon = parsed->value("--lexicon", "");
    sources.reverseLexicon.clear();
    sources.analyser.clear();
  }
  sources.reverseLexicon = parsed->value("--reverse", sources.reverseLexicon);
  sources.analyser = parsed->value("--analyser", sources.analyser);
  if (parsed->has("--no-forms")) sources.analyser.clear();
  const std::string& out = parsed->operands[0];

  apertium::Dumps dumps;
  std::string failed;
  try {
    dumps = apertium::dumpSources(sources, failed);
  } catch (const InOutError& e) {
    throw fileFailure(failed, e);
  }
  // A file that holds no transducer (lt-print dumps nothing of it) would leave its direction
  // out without a word: refused as a lexicon holding no word is.
  if (dumps.reverseLexicon && dumps.reverseLexicon->transducers.empty())
    throw Failure("mzl: " + sources.reverseLexicon + ": " + apertium::texts::kNoWords);
  apertium::ImportSummary summary;
  try {
    summary = apertium::writeDictionary(dumps, out);
  } catch (const InOutError& e) {
    throw fileFailure(out, e);
  }
  console.out.write(
      out + ": " + std::to_string(summary.cards) + " cards (" + std::to_string(summary.lemmaCards) +
      " of lemmas, " + std::to_string(summary.formCards) + " of inflected forms), " +
      std::to_string(summary.lines) + " translation lines from " +
      std::to_string(summary.walk.pairs) + " word pairs and " + std::to_string(summary.analyses) +
      " analyses (" + std::to_string(summary.pairs.noPartOfSpeech) + " punctuation or untagged, " +
      std::to_string(summary.pairs.notInCodePage) + " not in CP1251)\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
