// mzl inflect: the forms the core vocabulary's inflection rules give, for review.
#include <array>
#include <cerrno>
#include <fstream>
#include <limits>

#include "files/Error.h"
#include "files/OpenForReading.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"
#include "tools/vocabulary/ParadigmListing.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::mzl {

namespace {

constexpr std::array kOptions = {OptionSpec{"--line", true}};

constexpr std::string_view kHelp =
    "Prints the inflected forms that the core vocabulary's rules give (the forms\n"
    "`mzl import-apertium --supplement SOURCE` files as form cards): for each lemma a heading,\n"
    "the lemma and its grammar as SOURCE writes them, then one form a line with the\n"
    "analyser's tags, in paradigm order, and an empty line:\n"
    "\n"
    "  тэчка | n f gen.pl=тэчак\n"
    "      тэчка <f><nn><sg><nom>\n"
    "      тэчкі <f><nn><sg><gen>\n"
    "\n"
    "SOURCE is a core vocabulary (resources/dictionary/core.txt describes its format).\n"
    "Without LEMMA every line of SOURCE that has forms is printed, in the order of SOURCE;\n"
    "with LEMMAs, every line of each LEMMA (a lemma of two parts of speech has two). The\n"
    "repository keeps the listing of its whole core vocabulary in\n"
    "resources/dictionary/core-forms.txt, so that a change to a rule shows in a diff.\n"
    "\n"
    "Options:\n"
    "  --line LINE   inflect LINE, one line in the format of SOURCE, instead of a file:\n"
    "                mzl inflect --line 'нага | n f end nom.pl=ногі | нога'\n"
    "  --help        show this help\n"
    "\n"
    "Exit status: 0 printed, 1 a LEMMA has no line in SOURCE (the others are printed),\n"
    "2 failed (a line the rules cannot take is reported with SOURCE:LINE and the reason).\n";

// The least count of operands is 0 because `--line` comes without SOURCE; runInflect therefore
// checks for a missing SOURCE itself. The greatest count is unlimited, as any number of LEMMAs may
// follow.
constexpr CommandSyntax kSyntax{
    "inflect", "mzl inflect SOURCE [LEMMA...] | mzl inflect --line LINE",
    kHelp,     kOptions,
    0,         std::numeric_limits<std::size_t>::max()};

// Opens the path twice: first as a ReadingFile, only for its checks and error texts, then as the
// stream that the vocabulary reader needs. The first is closed again at the end of its `try`
// block.
std::vector<vocabulary::Lexeme> readSource(const std::string& path) {
  try {
    const ReadingFile file(path);  // a FIFO or a device is refused, as every input of mzl
  } catch (const InOutError& e) {
    throw fileFailure(path, e);
  }
  std::ifstream in(path);
  // A stream that fails to open need not set errno. ENOENT stands in for 0, which would otherwise
  // give a message for no error.
  if (!in) throw fileFailure(path, errno == 0 ? ENOENT : errno);
  try {
    return vocabulary::readVocabulary(in);
  } catch (const vocabulary::SourceError& e) {
    throw placeFailure(path, e.line(), 0, e.what());
  }
}

}  // namespace

// Has two modes. With `--line` it inflects the one given line and reads no file; otherwise it
// reads the whole of SOURCE and prints either all of it or the named lemmas.
int runInflect(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  if (parsed->has("--line")) {
    if (!parsed->operands.empty())
      usageError(kSyntax, "--line takes no SOURCE: '" + parsed->operands[0] + "'");
    try {
      console.out.write(
          vocabulary::paradigmListing(vocabulary::readVocabularyLine(parsed->value("--line", ""))));
    } catch (const vocabulary::SourceError& e) {
      // There is no file to point at, so the option's name takes the place of the path and the
      // line number is left out.
      throw Failure(std::string("mzl: --line: ") + e.what());
    }
    return kExitOk;
  }
  if (parsed->operands.empty()) usageError(kSyntax, "missing arguments");
  const std::string& path = parsed->operands[0];
  // All of SOURCE is parsed before anything is printed, so a bad line stops the command even when
  // the wanted LEMMA stands above it.
  const auto lexemes = readSource(path);
  if (parsed->operands.size() == 1) {
    console.out.write(vocabulary::paradigmListing(lexemes));
    return kExitOk;
  }
  int status = kExitOk;
  // Goes through all lexemes once per LEMMA, without stopping at the first match, because a lemma
  // may have several lines. The output follows the order of the arguments, and a LEMMA given twice
  // is printed twice. The comparison is exact, with no folding of case.
  for (std::size_t i = 1; i < parsed->operands.size(); ++i) {
    const std::string& lemma = parsed->operands[i];
    bool found = false;
    for (const auto& lexeme : lexemes) {
      if (lexeme.lemma != lemma) continue;
      console.out.write(vocabulary::paradigmListing(lexeme));
      found = true;
    }
    if (!found) {
      console.err.write("mzl: " + path + " has no line of '" + lemma + "'\n");
      // Never set back to kExitOk, so one missing LEMMA decides the exit status wherever it
      // stands, while the remaining ones are still printed.
      status = kExitNegative;
    }
  }
  return status;
}

}  // namespace kardyl::mzl
