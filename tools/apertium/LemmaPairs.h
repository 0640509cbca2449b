#pragma once
// The word pairs of a bilingual lexicon transducer: each path from the start to a final state
// spells a source lemma followed by its tags on the input side and the target lemma and its tags
// on the output side. The two sides need not keep pace. A morphological analyser reads the same
// way with no tag on its input: the surface form, then the lemma and the form's tags.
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
  // The tags right after the first one, up to the next symbol that is not a tag: "<f><nn>".
  std::string sourceDetail;
  std::string targetDetail;
  // Set on pairs and forms of our own core vocabulary, which are fed before Apertium's and in
  // their source's order (a lemma's main sense first).
  bool fromSupplement = false;
};

// The pair read the other way round (a Russian–Belarusian lexicon as Belarusian–Russian).
LemmaPair inverted(const LemmaPair& pair);

struct WalkCounts {
  std::size_t pairs = 0;
  std::size_t loopArcsSkipped = 0;  // arcs into a loop: number patterns, not words
};

// A transducer that spells more pairs or lemma bytes, or takes more arc steps to walk, is refused
// before it exhausts the memory or the user's patience. The defaults are far beyond the real
// lexicon (45,000 pairs, 1 MB of lemmas, under a million steps).
struct WalkLimits {
  std::size_t pairs = 2'000'000;
  std::size_t pairBytes = std::size_t{128} << 20;
  std::size_t steps = 20'000'000;
};

// Calls `onPath` for every path to a final state whose output side shows a tag, in arc order.
// A state that lies on a loop (a pattern such as "any run of digits") is never entered: its
// paths are endless or spell made-up strings, not lemmas.
WalkCounts walkTaggedPaths(const AttTransducer& transducer, const SymbolTable& symbols,
                           const std::function<void(const LemmaPair&)>& onPath,
                           const WalkLimits& limits = {});

// walkTaggedPaths for a bilingual lexicon: paths without a tag on both sides are dropped.
WalkCounts walkLemmaPairs(const AttTransducer& transducer, const SymbolTable& symbols,
                          const std::function<void(const LemmaPair&)>& onPair,
                          const WalkLimits& limits = {});

}  // namespace kardyl::apertium
