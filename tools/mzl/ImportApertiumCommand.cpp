// mzl import-apertium: a dictionary made from Apertium's Belarusian–Russian language pair.
#include <array>
#include <utility>
#include <vector>

#include "files/Error.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/apertium/Supplement.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--lexicon", true}, OptionSpec{"--reverse", true},
                                 OptionSpec{"--analyser", true}, OptionSpec{"--no-forms", false},
                                 OptionSpec{"--supplement", true}};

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
    "  --supplement FILE\n"
    "                  also our own core vocabulary: a UTF-8 text of one lemma a line,\n"
    "                  \"lemma | grammar | translations\" (resources/dictionary/core.txt "
    "describes\n"
    "                  it); its lemmas and their inflected forms join Apertium's cards, its\n"
    "                  translations first. A line it cannot read stops the import with\n"
    "                  FILE:LINE and the reason\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed (nothing written).\n";

constexpr CommandSyntax kSyntax{
    "import-apertium",
    "mzl import-apertium [--lexicon BIN] [--reverse BIN] [--analyser BIN] [--no-forms] "
    "[--supplement FILE] OUT",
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

  // The supplement is read first: a bad line is reported before the slow dumps start.
  std::vector<vocabulary::Lexeme> supplement;
  if (parsed->has("--supplement")) {
    const std::string path = parsed->value("--supplement", "");
    try {
      supplement = apertium::readSupplement(path);
    } catch (const InOutError& e) {
      throw fileFailure(path, e);
    } catch (const vocabulary::SourceError& e) {
      throw placeFailure(path, e.line(), 0, e.what());
    }
  }
  apertium::Dumps dumps;
  std::string failed;
  try {
    dumps = apertium::dumpSources(sources, failed);
  } catch (const InOutError& e) {
    throw fileFailure(failed, e);
  }
  dumps.supplement = std::move(supplement);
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
      " analyses" +
      (parsed->has("--supplement")
           ? " and " + std::to_string(summary.supplementLemmas) + " core lemmas (" +
                 std::to_string(summary.supplementPairs) + " pairs, " +
                 std::to_string(summary.supplementForms) + " forms)"
           : std::string()) +
      " (" + std::to_string(summary.pairs.noPartOfSpeech) + " punctuation or untagged, " +
      std::to_string(summary.pairs.notInCodePage) + " not in CP1251)\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
