// Importing Apertium's Belarusian-Russian lexicon, in its stages: lt-print's dump read into a
// transducer, the word pairs made into cards, and the whole run into a file. Skipped when the
// lexicon or lt-print is not installed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/apertium/ImportLexicon.h"

namespace {

using namespace kardyl::apertium;

bool installed(benchmark::State& state) {
  if (std::filesystem::exists(kDefaultLexicon)) return true;
  state.SkipWithError("apertium-bel-rus is not installed");
  return false;
}

void BM_DumpLexicon(benchmark::State& state) {
  if (!installed(state)) return;
  for (auto _ : state) {
    const AttDump dump = dumpLexicon(kDefaultLexicon);
    benchmark::DoNotOptimize(dump.transducers.size());
  }
}
BENCHMARK(BM_DumpLexicon)->Unit(benchmark::kMillisecond);

void BM_CardsFromDump(benchmark::State& state) {
  if (!installed(state)) return;
  const AttDump dump = dumpLexicon(kDefaultLexicon);
  ImportSummary summary;
  for (auto _ : state) {
    const auto cards = cardsFromDump(dump, summary);
    benchmark::DoNotOptimize(cards.size());
  }
  state.counters["cards"] = static_cast<double>(summary.cards);
  state.counters["lines"] = static_cast<double>(summary.lines);
}
BENCHMARK(BM_CardsFromDump)->Unit(benchmark::kMillisecond);

void BM_ImportLexicon(benchmark::State& state) {
  if (!installed(state)) return;
  kardyl::testing::TempDir dir;
  const std::string out = (dir.path() / "bel-rus.mzl").string();
  for (auto _ : state) benchmark::DoNotOptimize(importLexicon(kDefaultLexicon, out).cards);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(BM_ImportLexicon)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
