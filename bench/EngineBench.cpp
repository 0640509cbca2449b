// The dictionary engine on a generated dictionary of about 100 MB (KARDYL_BENCH_MB changes the
// size): reading lines, and both searches on words with a known place in the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/DictionaryGenerator.h"
#include "files/Simd.h"
#include "lookup/DictionaryLine.h"
#include "lookup/LookupRequest.h"
#include "tests/support/TempDir.h"

namespace {

using kardyl::DictionaryFile;
using kardyl::bench::benchWords;

// Holds the TempDir together with the path, so the directory object lives as long as the file is
// in use.
struct Dictionary {
  kardyl::testing::TempDir dir;
  std::string path;
  std::size_t bytes = 0;
};

// The benchmark library enters a benchmark function several times while it settles the iteration
// count, so the file is made once, on the first call, and shared. Call this before the timing
// loop, or making the file is timed too.
const Dictionary& dictionary() {
  static const std::unique_ptr<Dictionary> made = [] {
    auto d = std::make_unique<Dictionary>();
    const char* mb = std::getenv("KARDYL_BENCH_MB");
    // Unset means 100, which is 104857600 bytes after the shift. Text that is no number gives 0,
    // and so an empty dictionary.
    const std::size_t megabytes = mb ? std::strtoul(mb, nullptr, 10) : 100;
    d->path = (d->dir.path() / "bench.mzl").string();
    d->bytes = kardyl::bench::writeDictionary(megabytes << 20, "", d->path);
    // Written pages still on their way to the disk read slowly: settle them, then read once so
    // that every benchmark starts from the page cache.
    ::sync();
    std::string warm(std::size_t{1} << 20, '\0');
    const int fd = ::open(d->path.c_str(), O_RDONLY);
    // Ends at the end of the file and also on a read error, as both give a value not above zero.
    while (::read(fd, warm.data(), warm.size()) > 0) {
    }
    ::close(fd);
    return d;
  }();
  return *made;
}

// Counts what a look-up adds instead of keeping it.
class CountingResults : public kardyl::ResultsList {
 public:
  std::size_t bytes = 0;

 protected:
  void doClear() override {}
  void doAddLine(std::string_view line) override { bytes += line.size(); }
};

// Throws the status texts away, so that showing them adds nothing to the measured time.
class NoStatus : public kardyl::StatusLine {
 public:
  void setStatus(std::string_view) override {}
};

// Call after the timing loop, when iterations() is final. The rate counts the whole file for each
// iteration, so a search that stops early would show a higher rate than the bytes it really read.
void finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(dictionary().bytes));
}

// The floor: the file's bytes copied into a reused buffer, nothing else.
void ReadBlocks(benchmark::State& state) {
  // Allocated and zeroed outside the loop, so that only opening, reading and closing are timed.
  const auto buffer = std::make_unique<char[]>(std::size_t{1} << 20);
  const std::string& path = dictionary().path;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.get(), std::size_t{1} << 20)) > 0;)
      total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  finish(state);
}
BENCHMARK(ReadBlocks)->Unit(benchmark::kMillisecond);

void ReadRawLines(benchmark::State& state) {
  DictionaryFile file;
  file.assign(dictionary().path);
  for (auto _ : state) {
    // Each iteration must go back to the start; otherwise the second would find the file at its
    // end and measure nothing.
    file.reset();
    std::size_t lines = 0;
    while (!file.eof()) {
      benchmark::DoNotOptimize(file.readRawLine().size);
      ++lines;
    }
    state.counters["lines"] = static_cast<double>(lines);
  }
  finish(state);
}
BENCHMARK(ReadRawLines)->Unit(benchmark::kMillisecond);

// Goes over the same lines as ReadRawLines but builds a DictionaryLine from each, so the
// difference between the two times is the cost of that step. The constructor has to move the file
// on, or the loop would not end.
void DecodedLines(benchmark::State& state) {
  DictionaryFile file;
  file.assign(dictionary().path);
  for (auto _ : state) {
    file.reset();
    while (!file.eof()) benchmark::DoNotOptimize(kardyl::DictionaryLine(file));
  }
  finish(state);
}
BENCHMARK(DecodedLines)->Unit(benchmark::kMillisecond);

// Shared body of the search benchmarks. Unlike the reading benchmarks it does not call reset(), so
// runLookup() itself has to begin at the right place in the file.
void lookUp(benchmark::State& state, kardyl::Direction direction, const std::string& query) {
  DictionaryFile file;
  file.assign(dictionary().path);
  NoStatus status;
  for (auto _ : state) {
    // New in each iteration, so the counter shows the results of one search, not a running total.
    CountingResults results;
    const kardyl::LookupRequest request{query, false, direction, results, status, {}};
    kardyl::runLookup(file, request);
    state.counters["results"] = static_cast<double>(results.lineCount());
  }
  finish(state);
}

void FromBelarusianFound(benchmark::State& state) {
  lookUp(state, kardyl::Direction::FromBelarusian, benchWords().middleHead);
}
void FromBelarusianMissing(benchmark::State& state) {
  lookUp(state, kardyl::Direction::FromBelarusian, benchWords().missingHead);
}
void FromRussianCommon(benchmark::State& state) {
  lookUp(state, kardyl::Direction::FromRussian, benchWords().common);
}
void FromRussianRare(benchmark::State& state) {
  lookUp(state, kardyl::Direction::FromRussian, benchWords().rare);
}
void FromRussianAbsent(benchmark::State& state) {
  lookUp(state, kardyl::Direction::FromRussian, benchWords().absent);
}
// The same searches with the scanners held to each vector level: 0 portable, 1 AVX2, 2 AVX-512.
void atLevel(benchmark::State& state, void (*run)(benchmark::State&)) {
  const auto level = static_cast<kardyl::Simd>(state.range(0));
  // Lifts any earlier limit before simdLevel() is asked, so the comparison is with what the
  // machine offers. If it reports 1, level 2 is skipped, and the limit is already back at its
  // highest on that early return.
  kardyl::limitSimd(kardyl::Simd::Avx512);
  if (static_cast<int>(level) > static_cast<int>(kardyl::simdLevel())) {
    state.SkipWithError("the processor lacks these instructions");
    return;
  }
  kardyl::limitSimd(level);
  run(state);
  // The limit outlasts this call, so without this line benchmarks run later would be held to the
  // same level.
  kardyl::limitSimd(kardyl::Simd::Avx512);
}
void FromBelarusianMissingAtLevel(benchmark::State& state) {
  atLevel(state, FromBelarusianMissing);
}
void FromRussianRareAtLevel(benchmark::State& state) {
  atLevel(state, FromRussianRare);
}

BENCHMARK(FromBelarusianFound)->Unit(benchmark::kMillisecond);
BENCHMARK(FromBelarusianMissing)->Unit(benchmark::kMillisecond);
BENCHMARK(FromRussianCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(FromRussianRare)->Unit(benchmark::kMillisecond);
BENCHMARK(FromRussianAbsent)->Unit(benchmark::kMillisecond);
// Registers one run for each argument 0, 1 and 2, which atLevel() casts straight to Simd; the
// range has to match the values of that enum.
BENCHMARK(FromBelarusianMissingAtLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FromRussianRareAtLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
