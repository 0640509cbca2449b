#include "tools/apertium/LemmaPairs.h"

#include <algorithm>
#include <vector>

#include "files/Error.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

// States that can reach themselves again (Tarjan's strongly connected components, without
// recursion so that long chains cannot exhaust the stack).
std::vector<bool> statesOnLoops(const AttTransducer& t) {
  const std::size_t n = t.stateCount();
  constexpr std::size_t kUnseen = static_cast<std::size_t>(-1);
  std::vector<std::size_t> index(n, kUnseen), low(n, 0);
  std::vector<bool> onStack(n, false), onLoop(n, false);
  std::vector<StateId> stack;
  struct Visit {
    StateId state;
    std::size_t next;
  };
  std::vector<Visit> calls;
  std::size_t counter = 0;

  for (StateId root = 0; root < n; ++root) {
    if (index[root] != kUnseen) continue;
    calls.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!calls.empty()) {
      Visit& v = calls.back();
      const auto& arcs = t.arcsFrom(v.state);
      if (v.next < arcs.size()) {
        const StateId w = arcs[v.next++].to;
        if (w == v.state) onLoop[w] = true;
        if (index[w] == kUnseen) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = true;
          calls.push_back({w, 0});
        } else if (onStack[w]) {
          low[v.state] = std::min(low[v.state], index[w]);
        }
        continue;
      }
      const StateId done = v.state;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().state] = std::min(low[calls.back().state], low[done]);
      if (low[done] != index[done]) continue;
      // `done` roots a component: everything above it on the stack belongs to it.
      const auto first = std::find(stack.rbegin(), stack.rend(), done).base() - 1;
      const bool loop = stack.end() - first > 1;
      for (auto it = first; it != stack.end(); ++it) {
        onStack[*it] = false;
        if (loop) onLoop[*it] = true;
      }
      stack.erase(first, stack.end());
    }
  }
  return onLoop;
}

constexpr SymbolId kNoTag = kEpsilon;  // ε is never a tag

// One side of a path: symbols before the side's first tag belong to the lemma, the rest is
// ignored once the tag is known.
void take(const SymbolTable& symbols, SymbolId symbol, std::string& lemma, SymbolId& tag) {
  if (symbol == kEpsilon || tag != kNoTag) return;
  if (symbols.isTag(symbol))
    tag = symbol;
  else
    lemma += symbols.text(symbol);
}

}  // namespace

WalkCounts walkLemmaPairs(const AttTransducer& transducer, const SymbolTable& symbols,
                          const std::function<void(const LemmaPair&)>& onPair,
                          const WalkLimits& limits) {
  WalkCounts counts;
  const std::vector<bool> onLoop = statesOnLoops(transducer);

  struct Frame {
    StateId state;
    std::size_t next;
    std::size_t sourceLength;
    std::size_t targetLength;
    SymbolId sourceTag;
    SymbolId targetTag;
  };
  std::vector<Frame> frames{{AttTransducer::start(), 0, 0, 0, kNoTag, kNoTag}};
  LemmaPair pair;
  std::size_t steps = 0;
  std::size_t pairBytes = 0;

  while (!frames.empty()) {
    Frame& frame = frames.back();
    const auto& arcs = transducer.arcsFrom(frame.state);
    if (frame.next == arcs.size()) {
      frames.pop_back();
      continue;
    }
    const Arc arc = arcs[frame.next++];
    if (onLoop[arc.to]) {
      ++counts.loopArcsSkipped;
      continue;
    }
    if (++steps > limits.steps) throw Error(texts::kLexiconTooLarge);
    pair.source.resize(frame.sourceLength);
    pair.target.resize(frame.targetLength);
    SymbolId sourceTag = frame.sourceTag;
    SymbolId targetTag = frame.targetTag;
    take(symbols, arc.input, pair.source, sourceTag);
    take(symbols, arc.output, pair.target, targetTag);
    if (sourceTag != kNoTag && targetTag != kNoTag) {
      pairBytes += pair.source.size() + pair.target.size();
      if (++counts.pairs > limits.pairs || pairBytes > limits.pairBytes)
        throw Error(texts::kLexiconTooLarge);
      pair.sourceTag = symbols.text(sourceTag);
      pair.targetTag = symbols.text(targetTag);
      onPair(pair);
      continue;
    }
    frames.push_back({arc.to, 0, pair.source.size(), pair.target.size(), sourceTag, targetTag});
  }
  return counts;
}

}  // namespace kardyl::apertium
