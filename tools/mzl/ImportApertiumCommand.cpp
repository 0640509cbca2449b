// mzl import-apertium: a dictionary made from Apertium's Belarusian–Russian language pair.
#include <array>
#include <utility>
#include <vector>

#include "files/Error.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/ImportLexicon.h"
#include "tools/apertium/Supplement.h"
#include "tools/apertium/Texts.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/PendingFile.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::mzl {

namespace {

// The second value tells whether an option takes an argument: `--no-forms` stands alone, and each
// of the others is followed by a path.
constexpr std::array kOptions = {OptionSpec{"--lexicon", true},
                                 OptionSpec{"--reverse", true},
                                 OptionSpec{"--analyser", true},
                                 OptionSpec{"--russian-analyser", true},
                                 OptionSpec{"--no-forms", false},
                                 OptionSpec{"--supplement", true},
                                 OptionSpec{"--other-russian-analyser", true},
                                 OptionSpec{"--russian-spelling", true},
                                 OptionSpec{"--frequencies", true},
                                 OptionSpec{"--corrections", true}};

// The default paths named in this text are written out by hand, while the code takes them from a
// default-constructed ImportSources, so a change to one has to be made in the other too. The same
// goes for what `--lexicon` and `--no-forms` switch off, which runImportApertium decides.
constexpr std::string_view kHelp =
    "Builds the dictionary file OUT from Apertium's Belarusian-Russian language pair (Debian\n"
    "package apertium-bel-rus), whose compiled files lt-print (package lttoolbox-dev) dumps.\n"
    "\n"
    "Every Belarusian lemma of the two bilingual lexicons becomes one card, filed under the\n"
    "lemma in lower case without spaces, markup or Latin look-alike letters. The card first\n"
    "gives the lemma's grammar in parentheses (a noun's gender, a verb's aspect, or the part of\n"
    "speech), then one line per Russian lemma it translates to, in lower case, e.g.\n"
    "хата: (ж.) / дом / изба. Every inflected form that the analyser knows of such a lemma\n"
    "becomes a form card, e.g. хаты: (хата: Р. адз.; Н., В. мн.) дом, изба; the \"(\" in front\n"
    "keeps form cards out of the search from Russian. Every inflected form of a card's Russian\n"
    "words that the two Russian analysers and the Russian spelling dictionary give, and every\n"
    "word with ё spelt with е, becomes a line of a second card under the same head-word, e.g.\n"
    "домов (дом), which only the search from Russian reads; a form that one source ties to\n"
    "the word and another to a different word only is left out. A head-word spelt with у gets\n"
    "a card spelt with ў as well. Punctuation,\n"
    "number patterns and words CP1251 cannot spell are left out; a tag the analyser uses that\n"
    "the import does not know stops it. Cards are sorted by head-word.\n"
    "OUT is written under a temporary name beside it and replaced only once complete.\n"
    "\n"
    "Options:\n"
    "  --lexicon BIN   a compiled Belarusian-Russian lexicon (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin); when given,\n"
    "                  the other defaults below are left out unless named too\n"
    "  --reverse BIN   a compiled Russian-Belarusian lexicon, read the other way round (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/rus-bel.autobil.bin)\n"
    "  --analyser BIN  a compiled Belarusian morphological analyser for the form cards (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/bel-rus.automorf.bin)\n"
    "  --russian-analyser BIN\n"
    "                  a compiled Russian morphological analyser for the Russian forms (default\n"
    "                  /usr/share/apertium/apertium-bel-rus/rus-bel.automorf.bin)\n"
    "  --other-russian-analyser BIN\n"
    "                  another, larger Russian analyser (default, package apertium-rus-ukr:\n"
    "                  /usr/share/apertium/apertium-rus-ukr/rus-ukr.automorf.bin)\n"
    "  --russian-spelling BASE\n"
    "                  a hunspell Russian spelling dictionary, BASE.aff and BASE.dic, whose\n"
    "                  stems' affix rules give the forms of the cards' Russian words (default,\n"
    "                  package hunspell-ru: /usr/share/hunspell/ru_RU)\n"
    "                  An empty BIN or BASE leaves that source out.\n"
    "  --no-forms      no form cards and no Russian forms (words with ё keep their е\n"
    "                  spelling)\n"
    "  --supplement FILE\n"
    "                  also our own core vocabulary: a UTF-8 text of one lemma a line,\n"
    "                  \"lemma | grammar | translations\" (resources/dictionary/core.txt "
    "describes\n"
    "                  it); its lemmas and their inflected forms join Apertium's cards, its\n"
    "                  translations first. Where it inflects a lemma, Apertium's analyses\n"
    "                  of that lemma with the same tags but another spelling are left out.\n"
    "                  A line it cannot read stops the import with FILE:LINE and the reason\n"
    "  --frequencies FILE\n"
    "                  how common each Russian lemma is, \"lemma<TAB>count\" a line\n"
    "                  (resources/dictionary/russian-frequencies.txt): of the words the\n"
    "                  lexicons rank alike, a card shows the commoner first\n"
    "  --corrections FILE\n"
    "                  Apertium's word pairs to leave out, \"Belarusian | Russian | why\" a\n"
    "                  line (resources/dictionary/corrections.txt)\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 written, 2 failed (nothing written).\n";

// The two numbers at the end are the least and the greatest count of operands. Both are 1, and
// runImportApertium relies on that when it reads `operands[0]` without looking at the size.
constexpr CommandSyntax kSyntax{
    "import-apertium",
    "mzl import-apertium [--lexicon BIN] [--reverse BIN] [--analyser BIN] [--russian-analyser BIN] "
    "[--other-russian-analyser BIN] [--russian-spelling BASE] [--no-forms] [--supplement FILE] "
    "[--frequencies FILE] [--corrections FILE] OUT",
    kHelp,
    kOptions,
    1,
    1};

}  // namespace

// Works in a fixed order: settle the source paths, open OUT, read the small text lists, dump the
// compiled sources, build the cards in memory, write them and commit. The cheap steps that can
// fail on a wrong path or a bad line come before the slow ones. Each failure leaves as an
// exception for runMzl to print, so the only status returned here is kExitOk.
int runImportApertium(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  // No parsed arguments means there is nothing to run, as after `--help`, and that counts as
  // success.
  if (!parsed) return kExitOk;
  apertium::ImportSources sources;
  // A lexicon named by the user must not be mixed silently with the installed files, so all the
  // other default paths are emptied. This has to come before the `value` calls below, which use
  // the emptied paths as their fallbacks. With `--lexicon a.bin --reverse b.bin` the import reads
  // a.bin and b.bin and has no analyser and no spelling dictionary.
  if (parsed->has("--lexicon")) {
    sources.lexicon = parsed->value("--lexicon", "");
    sources.reverseLexicon.clear();
    sources.analyser.clear();
    sources.russianAnalyser.clear();
    sources.otherRussianAnalyser.clear();
    sources.russianSpelling.clear();
  }
  // Each of these calls passes the current path as the fallback, so an option that is absent
  // changes nothing: the path stays the installed default, or stays empty after `--lexicon`. An
  // option given with an empty argument empties the path, which leaves that source out.
  sources.reverseLexicon = parsed->value("--reverse", sources.reverseLexicon);
  sources.analyser = parsed->value("--analyser", sources.analyser);
  sources.russianAnalyser = parsed->value("--russian-analyser", sources.russianAnalyser);
  sources.otherRussianAnalyser =
      parsed->value("--other-russian-analyser", sources.otherRussianAnalyser);
  sources.russianSpelling = parsed->value("--russian-spelling", sources.russianSpelling);
  // Placed after the options have been read so that it wins over them: with `--analyser x.bin
  // --no-forms` the analyser is still dropped. Both lexicons stay, since the lemma cards come from
  // them.
  if (parsed->has("--no-forms")) {
    sources.analyser.clear();
    sources.russianAnalyser.clear();
    sources.otherRussianAnalyser.clear();
    sources.russianSpelling.clear();
  }
  // A reference into `parsed`, which lives until the function returns; the report at the end uses
  // it again.
  const std::string& out = parsed->operands[0];
  // Opened first, as every writing command does: an OUT that cannot be written is refused before
  // the slow dumps, and a pipe or a device is written into.
  PendingFile file(out);

  // The supplement is read first: a bad line is reported before the slow dumps start.
  std::vector<vocabulary::Lexeme> supplement;
  // Without the option `supplement` stays empty and the import runs on the Apertium sources alone.
  if (parsed->has("--supplement")) {
    const std::string path = parsed->value("--supplement", "");
    try {
      supplement = apertium::readSupplement(path);
    } catch (const InOutError& e) {
      // The file as a whole could not be read, so the message carries the path without a line.
      throw fileFailure(path, e);
    } catch (const vocabulary::SourceError& e) {
      // A SourceError knows its line but no column; the 0 makes placeFailure leave the column out,
      // giving `PATH:LINE: text`.
      throw placeFailure(path, e.line(), 0, e.what());
    }
  }
  apertium::Frequencies frequencies;
  apertium::Corrections corrections;
  // Shared by the two lists that differ only in option, reader and result type, hence the `auto`
  // parameters. When the option is absent, `into` keeps its default-constructed, empty state.
  // InOutError has to be caught before Error, whose handler would otherwise take it too.
  const auto readList = [&](const char* option, auto read, auto& into) {
    if (!parsed->has(option)) return;
    const std::string path = parsed->value(option, "");
    try {
      into = read(path);
    } catch (const InOutError& e) {
      throw fileFailure(path, e);
    } catch (const Error& e) {
      throw Failure("mzl: " + path + ": " + e.what());
    }
  };
  // Both lists are read before dumpSources runs, for the same reason as the supplement: a mistake
  // in them shows up at once.
  readList("--frequencies", apertium::Frequencies::readFile, frequencies);
  readList("--corrections", apertium::Corrections::readFile, corrections);
  apertium::Dumps dumps;
  // Filled by dumpSources with the source that an error belongs to, because the exception itself
  // does not carry the path. It is declared outside the `try` so that the handlers can read it.
  std::string failed;
  try {
    dumps = apertium::dumpSources(sources, failed);
  } catch (const InOutError& e) {
    // Caught ahead of the general Error so that a file which cannot be read gets the usual wording
    // of fileFailure.
    throw fileFailure(failed, e);
  } catch (const Error& e) {
    // A broken transducer dump or spelling dictionary: named, as a missing file is.
    if (failed.empty()) throw;
    // Reached only with a name in `failed`. An error that belongs to no single source was passed
    // on unchanged just above, and runMzl prints it without a path.
    throw Failure("mzl: " + failed + ": " + e.what());
  }
  // These three can be added only now, because the assignment from dumpSources replaced the whole
  // of `dumps`. The local variables are not used again after the moves.
  dumps.supplement = std::move(supplement);
  dumps.frequencies = std::move(frequencies);
  dumps.corrections = std::move(corrections);
  // A file that holds no transducer (lt-print dumps nothing of it) would leave its part out
  // without a word: refused as a lexicon holding no word is.
  const std::array optional{std::pair{&dumps.reverseLexicon, &sources.reverseLexicon},
                            std::pair{&dumps.analyser, &sources.analyser},
                            std::pair{&dumps.russianAnalyser, &sources.russianAnalyser},
                            std::pair{&dumps.otherRussianAnalyser, &sources.otherRussianAnalyser}};
  // A source that was left out has no dump and passes; only a dump that exists but holds no
  // transducer is refused, with the path of its file. The pairs hold pointers, so no dump is
  // copied. The main lexicon is not in the list: if the import yields no card at all, the check
  // after cardsFromDumps stops it.
  for (const auto& [dump, path] : optional)
    if (*dump && (*dump)->transducers.empty())
      throw Failure("mzl: " + *path + ": " + apertium::texts::kNoWords);
  // Filled by cardsFromDumps along with the cards, and needed only for the report.
  apertium::ImportSummary summary;
  const std::vector<apertium::Card> cards = apertium::cardsFromDumps(dumps, summary);
  // Thrown as a plain Error because no single file is to blame; runMzl puts `mzl: ` in front. It
  // comes before the first write and before commit, so an existing dictionary file is not replaced
  // by an empty one.
  if (cards.empty()) throw Error(apertium::texts::kNoWords);
  // The whole dictionary is built in memory and handed over in one piece. A regular OUT gets its
  // new content only through the commit that follows, so an exception between the two leaves the
  // old file in place.
  file.output().write(apertium::storedDictionary(cards));
  file.commit();
  const auto& counts = summary.pairs;
  // Written after the commit, so the counts never announce a dictionary that is not in place. The
  // part about Russian spelling appears only when a spelling dictionary was dumped. The part about
  // core lemmas depends on the option itself, so it is shown even when its counts are 0.
  console.out.write(
      out + ": " + std::to_string(summary.cards) + " cards (" + std::to_string(summary.lemmaCards) +
      " of lemmas, " + std::to_string(summary.formCards) + " of inflected forms, " +
      std::to_string(counts.russianFormCards) + " of Russian forms, " +
      std::to_string(counts.shortUCards) + " spelt with short u), " +
      std::to_string(summary.lines) + " translation lines from " +
      std::to_string(summary.walk.pairs) + " word pairs, " + std::to_string(summary.analyses) +
      " analyses and " + std::to_string(summary.russianAnalyses) + " Russian analyses" +
      (dumps.russianSpelling
           ? " and " + std::to_string(summary.russianSpellingStems) + " Russian spelling stems (" +
                 std::to_string(counts.russianFormsFromSpelling) + " forms from them alone, " +
                 std::to_string(counts.russianFormsContradicted) +
                 " forms left out where the sources disagree)"
           : std::string()) +
      (parsed->has("--supplement")
           ? " and " + std::to_string(summary.supplementLemmas) + " core lemmas (" +
                 std::to_string(summary.supplementPairs) + " pairs, " +
                 std::to_string(summary.supplementForms) + " forms, overruling " +
                 std::to_string(summary.analysesOverruled) + " of Apertium's analyses)"
           : std::string()) +
      " (" + std::to_string(counts.noPartOfSpeech) + " punctuation or untagged, " +
      std::to_string(counts.notInCodePage) + " not in CP1251); " +
      std::to_string(counts.lookAlikesFolded) + " spellings with Latin look-alikes folded, " +
      std::to_string(counts.markupDropped) + " with markup dropped; " +
      std::to_string(counts.pairsCorrected) + " pairs left out as false\n");
  return kExitOk;
}

}  // namespace kardyl::mzl
