#include "tools/apertium/ImportLexicon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Error.h"
#include "files/FileReplace.h"
#include "tools/apertium/ChildOutput.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

// lt-print's own complaint about a missing file is vague; the usual file errors are clearer.
void requireReadableFile(const std::string& path) {
  if (path.empty()) throwErrno(ENOENT, path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwErrno(errno, path);
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) throwErrno(EISDIR, path);
}

}  // namespace

AttDump dumpLexicon(const std::string& lexiconPath, const std::string& ltPrint) {
  requireReadableFile(lexiconPath);
  AttReader reader;
  readChildLines({ltPrint, lexiconPath}, [&](std::string_view line) { reader.addLine(line); });
  return reader.finish();
}

std::vector<Card> cardsFromDump(const AttDump& dump, ImportSummary& summary,
                                const WalkLimits& limits) {
  CardCollector collector;
  for (const AttTransducer& transducer : dump.transducers) {
    const WalkCounts counts = walkLemmaPairs(
        transducer, dump.symbols, [&](const LemmaPair& pair) { collector.add(pair); }, limits);
    summary.walk.pairs += counts.pairs;
    summary.walk.loopArcsSkipped += counts.loopArcsSkipped;
  }
  summary.pairs = collector.counts();
  std::vector<Card> cards = collector.takeCards();
  summary.cards = cards.size();
  summary.lines = 0;
  for (const Card& card : cards) summary.lines += card.lines.size();
  return cards;
}

ImportSummary writeDictionary(const AttDump& dump, const std::string& outPath) {
  ImportSummary summary;
  const std::vector<Card> cards = cardsFromDump(dump, summary);
  if (cards.empty()) throw Error(texts::kNoWords);
  replaceFileContents(outPath, storedDictionary(cards));
  return summary;
}

ImportSummary importLexicon(const std::string& lexiconPath, const std::string& outPath,
                            const std::string& ltPrint) {
  return writeDictionary(dumpLexicon(lexiconPath, ltPrint), outPath);
}

}  // namespace kardyl::apertium
