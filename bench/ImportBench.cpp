// Importing dictionaries of other programs: each format from a generated source of about 32 MB
// (uncompressed), written to a file as `mzl import` does. bytes_per_second counts source bytes
// per second of the process's own time, which other work on the machine does not inflate; the
// wall time is reported beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/Import.h"

namespace {

using namespace kardyl;

constexpr std::size_t kEntries = 240'000;

// The makers below all take their head-words from here. Entry 29, for instance, gets number 14,
// which entry 14 has already used.
std::string headword(std::size_t i) {
  // One entry in ten repeats an earlier head-word, so that cards are merged too.
  return "слова" + std::to_string(i % 10 == 9 ? i / 2 : i);
}

// What a maker hands to runImport: in is the result of writing the main file and is passed on to
// the importer, while bytes feeds the throughput figure.
struct Source {
  std::string in;
  std::size_t bytes = 0;  // uncompressed source bytes
};

// Head-words start at the margin and their card lines with a tab, which is how DSL tells them
// apart. The escaped brackets around 1 are literal text, not a tag.
Source makeDsl(const testing::TempDir& dir) {
  std::string text = "#NAME \"Bench\"\n#INDEX_LANGUAGE \"Belarusian\"\n\n";
  for (std::size_t i = 0; i < kEntries; ++i) {
    text += headword(i) + "\n";
    text += "\t[m1][p]ж.[/p] [trn]хата, дом, будынак {{заўвага}} \\[1\\][/trn]\n";
    text += "\t[m2][ex][lang id=2]~ з краю, мая хата[/lang][/ex] [s]a.wav[/s]\n\n";
  }
  return {dir.write("bench.dsl", text), text.size()};
}

Source makeStarDict(const testing::TempDir& dir) {
  std::string dict;
  std::string idx;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const std::string data = "<b>" + headword(i) +
                             "</b> &lt;ж.&gt;<br>хата, дом, будынак<br><i>мая хата</i> &mdash; "
                             "мая крэпасць";
    // An index record is the head-word, a zero byte, then offset and size as four big-endian bytes
    // each. The zero is added as a char, because a "\0" literal would add nothing.
    idx += headword(i) + '\0' + testing::bigEndian(dict.size(), 4) +
           testing::bigEndian(data.size(), 4);
    // Appended only after the record is built, so dict.size() above is still the offset where this
    // article starts: 0 for the first entry.
    dict += data;
  }
  dir.write("bench.idx", idx);
  dir.write("bench.dict.dz", testing::dictzip(dict, 58315));
  const std::string ifo = "StarDict's dict ifo file\nversion=2.4.2\nsametypesequence=h\n";
  // Counts dict before compression, so the rate does not depend on how well dictzip packs it.
  return {dir.write("bench.ifo", ifo), ifo.size() + idx.size() + dict.size()};
}

Source makeDictd(const testing::TempDir& dir) {
  std::string dict;
  std::string index;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const std::string data = headword(i) +
                             " /ˈslova/\n1. хата, дом, будынак\n   2. мая хата — мая "
                             "крэпасць\n";
    // One text line per entry: head-word, offset and length, separated by tabs. As in
    // makeStarDict, the offset must be taken before the article is appended.
    index += headword(i) + "\t" + testing::base64Number(dict.size()) + "\t" +
             testing::base64Number(data.size()) + "\n";
    dict += data;
  }
  dir.write("bench.dict.dz", testing::dictzip(dict, 58315));
  return {dir.write("bench.index", index), index.size() + dict.size()};
}

Source makeTab(const testing::TempDir& dir) {
  std::string text;
  // The doubled backslash writes a backslash and an n, not a line break, so each entry stays on
  // one line.
  for (std::size_t i = 0; i < kEntries; ++i)
    text += headword(i) + "\tхата, дом, будынак\tмая хата — мая крэпасць\\nі яшчэ радок\n";
  return {dir.write("bench.txt", text), text.size()};
}

void runImport(benchmark::State& state, import::Format format,
               Source (*make)(const testing::TempDir&)) {
  testing::TempDir dir;
  // Built once, before the timed loop, so generating and compressing the source is not measured.
  const Source source = make(dir);
  const std::string out = (dir.path() / "out.mzl").string();
  std::size_t cards = 0;
  for (auto _ : state) {
    // Opening with "wb" empties the file, so each iteration writes the whole output afresh;
    // opening, writing and closing are all timed.
    std::FILE* file = std::fopen(out.c_str(), "wb");
    const auto summary = import::importDictionary(format, source.in, {}, [&](std::string_view b) {
      std::fwrite(b.data(), 1, b.size(), file);
    });
    std::fclose(file);
    cards = summary.counts.cards;
  }
  // The source is read again in each iteration, so the total is its size times the iterations run.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes));
  state.counters["source_mib"] = static_cast<double>(source.bytes) / (1 << 20);
  state.counters["cards"] = static_cast<double>(cards);
}

void BM_ImportDsl(benchmark::State& state) {
  runImport(state, import::Format::Dsl, makeDsl);
}
void BM_ImportStarDict(benchmark::State& state) {
  runImport(state, import::Format::StarDict, makeStarDict);
}
void BM_ImportDictd(benchmark::State& state) {
  runImport(state, import::Format::Dictd, makeDictd);
}
void BM_ImportTab(benchmark::State& state) {
  runImport(state, import::Format::Tab, makeTab);
}

BENCHMARK(BM_ImportDsl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ImportStarDict)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ImportDictd)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ImportTab)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
