#pragma once
// The word pairs of a bilingual lexicon transducer: each path from the start spells a source
// lemma followed by its tags on the input side and the target lemma and its tags on the output
// side. The two sides need not keep pace, so a path is followed until both have shown a tag.
#include <cstddef>
#include <functional>
#include <string>

#include "tools/apertium/AttTransducer.h"

namespace kardyl::apertium {

struct LemmaPair {
  std::string source;     // the input symbols before the first input tag (UTF-8)
  std::string target;     // the output symbols before the first output tag
  std::string sourceTag;  // e.g. "<n>"
  std::string targetTag;
};

struct WalkCounts {
  std::size_t pairs = 0;
  std::size_t loopArcsSkipped = 0;  // arcs into a loop: number patterns, not words
};

// Far more than a real lexicon holds or needs; a transducer that spells more pairs or takes more
// arc steps to walk is refused.
inline constexpr std::size_t kMaxPairs = 8'000'000;
inline constexpr std::size_t kMaxSteps = 200'000'000;

// Calls `onPair` for every pair the transducer spells, in arc order. A state that lies on a
// loop (a pattern such as "any run of digits") is never entered: its paths are endless or
// spell made-up strings, not lemmas. Paths that end before both sides show a tag are dropped.
WalkCounts walkLemmaPairs(const AttTransducer& transducer, const SymbolTable& symbols,
                          const std::function<void(const LemmaPair&)>& onPair);

}  // namespace kardyl::apertium
