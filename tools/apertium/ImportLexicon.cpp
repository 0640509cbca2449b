/*
 * Turns compiled transducers into cards and writes them out as a dictionary file. The sources are
 * dumped in parallel into one Dumps value, which is then fed to a single CardCollector in a fixed
 * order: our vocabulary's pairs, the lexicons, the analysed forms, the Russian forms, and last our
 * vocabulary's own forms. An ImportSummary is filled along the way. The file is replaced only
 * after all cards exist, so an earlier failure leaves the old one in place.
 */
#include "tools/apertium/ImportLexicon.h"

#include <array>
#include <exception>
#include <future>
#include <utility>

#include "files/Error.h"
#include "files/FileReplace.h"
#include "files/OpenForReading.h"
#include "tools/apertium/ChildOutput.h"
#include "tools/apertium/Supplement.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

// lt-print's own complaint about a missing file is vague; the usual file errors are clearer.
// Opened as every file the program reads is, so that a FIFO or a device is refused at once.
void requireReadableFile(const std::string& path) {
  const ReadingFile file(path);
}

}  // namespace

// Lines go to the reader as the child writes them, so the dump's text is never gathered here as a
// whole; finish is called only once the child's output has ended.
AttDump dumpLexicon(const std::string& lexiconPath, const std::string& ltPrint) {
  requireReadableFile(lexiconPath);
  AttReader reader;
  readChildLines({ltPrint, lexiconPath}, [&](std::string_view line) { reader.addLine(line); });
  return reader.finish();
}

// failedPath is set before each file is checked, so an exception from a check leaves it naming
// that file. It is cleared once all checks pass and set again only if a task fails.
Dumps dumpSources(const ImportSources& sources, std::string& failedPath,
                  const std::string& ltPrint) {
  // Every lt-print spends most of its time waiting on its own output, so they run side by side.
  const auto start = [&](const std::string& path) {
    // ltPrint may be captured by reference because a future from std::async waits for its task
    // when destroyed, so no task outlives this call, even when an exception leaves it early.
    return std::async(std::launch::async, [&ltPrint, path] { return dumpLexicon(path, ltPrint); });
  };
  // The order here is the order of runs and done, and the moves at the end of the function rely on
  // it. A new source needs its place in both.
  const std::array named{&sources.lexicon, &sources.reverseLexicon, &sources.analyser,
                         &sources.russianAnalyser, &sources.otherRussianAnalyser};
  // A missing file is reported before any lt-print starts.
  for (const std::string* path : named) {
    if (path->empty()) continue;
    failedPath = *path;
    requireReadableFile(*path);
  }
  if (!sources.russianSpelling.empty()) {
    for (const char* extension : {".aff", ".dic"}) {
      failedPath = sources.russianSpelling + extension;
      requireReadableFile(failedPath);
    }
  }
  failedPath.clear();
  std::future<hunspell::SpellingDictionary> spelling;
  if (!sources.russianSpelling.empty())
    spelling = std::async(std::launch::async, [path = sources.russianSpelling] {
      return hunspell::SpellingDictionary::open(path);
    });
  std::vector<std::pair<std::string, std::future<AttDump>>> runs;
  for (const std::string* path : named)
    if (!path->empty()) runs.emplace_back(*path, start(*path));
  // The spelling dictionary is read soonest: its failure is the one reported first.
  std::exception_ptr failure;
  std::optional<hunspell::SpellingDictionary> spellingRead;
  if (spelling.valid()) {
    try {
      spellingRead = spelling.get();
    } catch (...) {
      if (!failure) {
        failure = std::current_exception();
        // This is the name without .aff or .dic, since the failure may come from either file.
        failedPath = sources.russianSpelling;
      }
    }
  }
  std::vector<AttDump> done;
  for (auto& [path, run] : runs) {
    // Every future is waited for even after a failure. The failure kept is the first in this
    // order, not the first in time: if the lexicon and the analyser both fail, the lexicon is
    // named.
    try {
      done.push_back(run.get());
    } catch (...) {
      if (!failure) {
        failure = std::current_exception();
        failedPath = path;
      }
      done.emplace_back();
    }
  }
  if (failure) std::rethrow_exception(failure);
  Dumps dumps;
  dumps.russianSpelling = std::move(spellingRead);
  // done has entries for the named sources only, so next advances just for those: with no reverse
  // lexicon, the analyser's dump is done[1], not done[2].
  std::size_t next = 0;
  if (!sources.lexicon.empty()) dumps.lexicon = std::move(done[next++]);
  if (!sources.reverseLexicon.empty()) dumps.reverseLexicon = std::move(done[next++]);
  if (!sources.analyser.empty()) dumps.analyser = std::move(done[next++]);
  if (!sources.russianAnalyser.empty()) dumps.russianAnalyser = std::move(done[next++]);
  if (!sources.otherRussianAnalyser.empty()) dumps.otherRussianAnalyser = std::move(done[next++]);
  return dumps;
}

namespace {

void addWalk(WalkCounts& total, const WalkCounts& counts) {
  total.pairs += counts.pairs;
  total.loopArcsSkipped += counts.loopArcsSkipped;
}

}  // namespace

// The walk and analysis counts are added to what summary already holds, while the other counts are
// overwritten, so callers should pass a fresh summary.
std::vector<Card> cardsFromDumps(const Dumps& dumps, ImportSummary& summary,
                                 const WalkLimits& limits) {
  CardCollector collector;
  collector.useFrequencies(dumps.frequencies);
  collector.useCorrections(dumps.corrections);
  summary.supplementLemmas = dumps.supplement.size();
  summary.supplementPairs = addSupplementPairs(dumps.supplement, collector);
  for (const AttTransducer& transducer : dumps.lexicon.transducers)
    addWalk(summary.walk, walkLemmaPairs(
                              transducer, dumps.lexicon.symbols,
                              [&](const LemmaPair& pair) { collector.add(pair); }, limits));
  if (dumps.reverseLexicon) {
    // These pairs are read from Russian to Belarusian; swapping their sides gives the collector
    // Belarusian as the source, as in the first lexicon.
    for (const AttTransducer& transducer : dumps.reverseLexicon->transducers)
      addWalk(summary.walk,
              walkLemmaPairs(
                  transducer, dumps.reverseLexicon->symbols,
                  [&](const LemmaPair& pair) { collector.add(inverted(pair), true); }, limits));
  }
  // Taken before any form is added, so cards that exist only for inflected forms are not counted.
  summary.lemmaCards = collector.cardCount();
  if (dumps.analyser) {
    const CoreParadigms ours(dumps.supplement);
    for (const AttTransducer& transducer : dumps.analyser->transducers)
      summary.analyses += walkTaggedPaths(
                              transducer, dumps.analyser->symbols,
                              [&](const LemmaPair& analysis) {
                                // The walk counts a path whether or not it is kept, so analyses
                                // includes the overruled ones: 100 paths with 3 contradicted give
                                // 100 and 3, and 97 reach the collector.
                                if (ours.contradicts(analysis))
                                  ++summary.analysesOverruled;
                                else
                                  collector.addForm(analysis);
                              },
                              limits)
                              .pairs;
  }
  std::size_t russianAnalyser = 0;
  for (const auto* dump : {&dumps.russianAnalyser, &dumps.otherRussianAnalyser}) {
    if (!*dump) continue;
    for (const AttTransducer& transducer : (*dump)->transducers)
      summary.russianAnalyses += walkTaggedPaths(
                                     transducer, (*dump)->symbols,
                                     [&](const LemmaPair& analysis) {
                                       collector.addRussianForm(analysis, russianAnalyser);
                                     },
                                     limits)
                                     .pairs;
    // Numbers only the analysers that are present: if the first is missing, the other one is
    // passed as 0.
    ++russianAnalyser;
  }
  if (dumps.russianSpelling) {
    // The collector gets a pointer into dumps, not a copy; dumps outlives it, as the collector is
    // local to this call.
    collector.setRussianSpelling(&*dumps.russianSpelling);
    summary.russianSpellingStems = dumps.russianSpelling->stemCount();
  }
  // Without the analyser the file holds lemmas only, ours too.
  if (dumps.analyser) summary.supplementForms = addSupplementForms(dumps.supplement, collector);
  summary.formCards = collector.formCardCount();
  std::vector<Card> cards = collector.takeCards();
  summary.pairs = collector.counts();
  summary.cards = cards.size();
  summary.lines = 0;
  for (const Card& card : cards) summary.lines += card.lines.size();
  return cards;
}

std::vector<Card> cardsFromDump(const AttDump& dump, ImportSummary& summary,
                                const WalkLimits& limits) {
  Dumps dumps;
  // Copies the whole dump, because Dumps owns its parts and the caller keeps its own.
  dumps.lexicon = dump;
  return cardsFromDumps(dumps, summary, limits);
}

ImportSummary writeDictionary(const Dumps& dumps, const std::string& outPath) {
  ImportSummary summary;
  // The walk limits are the defaults here; a transducer that exceeds them throws before outPath is
  // touched.
  const std::vector<Card> cards = cardsFromDumps(dumps, summary);
  if (cards.empty()) throw Error(texts::kNoWords);
  replaceFileContents(outPath, storedDictionary(cards));
  return summary;
}

ImportSummary writeDictionary(const AttDump& lexicon, const std::string& outPath) {
  Dumps dumps;
  dumps.lexicon = lexicon;
  return writeDictionary(dumps, outPath);
}

ImportSummary importLexicon(const std::string& lexiconPath, const std::string& outPath,
                            const std::string& ltPrint) {
  return writeDictionary(dumpLexicon(lexiconPath, ltPrint), outPath);
}

}  // namespace kardyl::apertium
