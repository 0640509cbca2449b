// Importing Apertium's Belarusian-Russian data, in its stages: lt-print's dump read into a
// transducer, the word pairs made into cards, the three dumps (both lexicons, the analyser) made
// into cards with forms, and whole runs into a file. Skipped when the data or lt-print is not
// installed.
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

void BM_CardsWithForms(benchmark::State& state) {
  if (!installed(state)) return;
  std::string failed;
  const Dumps dumps = dumpSources(ImportSources{}, failed);
  ImportSummary summary;
  for (auto _ : state) {
    summary = ImportSummary{};
    const auto cards = cardsFromDumps(dumps, summary);
    benchmark::DoNotOptimize(cards.size());
  }
  state.counters["cards"] = static_cast<double>(summary.cards);
  state.counters["form_cards"] = static_cast<double>(summary.formCards);
  state.counters["lines"] = static_cast<double>(summary.lines);
}
BENCHMARK(BM_CardsWithForms)->Unit(benchmark::kMillisecond);

// What the build runs: three lt-print side by side, the cards, the file.
void BM_ImportDictionary(benchmark::State& state) {
  if (!installed(state)) return;
  kardyl::testing::TempDir dir;
  const std::string out = (dir.path() / "bel-rus.mzl").string();
  for (auto _ : state) {
    std::string failed;
    benchmark::DoNotOptimize(writeDictionary(dumpSources(ImportSources{}, failed), out).cards);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(BM_ImportDictionary)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
