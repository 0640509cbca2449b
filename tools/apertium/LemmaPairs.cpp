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

// Where one side of a path stands: the lengths of its lemma and detail texts, its first tag, and
// whether its run of tags has ended (a symbol that is not a tag came after a tag).
struct Side {
  std::size_t lemmaLength = 0;
  std::size_t detailLength = 0;
  SymbolId tag = kNoTag;
  bool closed = false;
};

// Adds one symbol to a side: before the first tag it belongs to the lemma, then tags go to the
// detail until something else comes.
void take(const SymbolTable& symbols, SymbolId symbol, Side& side, std::string& lemma,
          std::string& detail) {
  if (symbol == kEpsilon || side.closed) return;
  if (!symbols.isTag(symbol)) {
    if (side.tag != kNoTag) {
      side.closed = true;
      return;
    }
    lemma += symbols.text(symbol);
    side.lemmaLength = lemma.size();
    return;
  }
  if (side.tag == kNoTag) {
    side.tag = symbol;
    return;
  }
  detail += symbols.text(symbol);
  side.detailLength = detail.size();
}

}  // namespace

LemmaPair inverted(const LemmaPair& pair) {
  return {pair.target,    pair.source,       pair.targetTag,
          pair.sourceTag, pair.targetDetail, pair.sourceDetail};
}

WalkCounts walkTaggedPaths(const AttTransducer& transducer, const SymbolTable& symbols,
                           const std::function<void(const LemmaPair&)>& onPath,
                           const WalkLimits& limits) {
  WalkCounts counts;
  const std::vector<bool> onLoop = statesOnLoops(transducer);

  struct Frame {
    StateId state;
    std::size_t next;
    Side source;
    Side target;
  };
  std::vector<Frame> frames{{AttTransducer::start(), 0, {}, {}}};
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
    Side source = frame.source;
    Side target = frame.target;
    pair.source.resize(source.lemmaLength);
    pair.target.resize(target.lemmaLength);
    pair.sourceDetail.resize(source.detailLength);
    pair.targetDetail.resize(target.detailLength);
    take(symbols, arc.input, source, pair.source, pair.sourceDetail);
    take(symbols, arc.output, target, pair.target, pair.targetDetail);
    if (transducer.isFinal(arc.to) && target.tag != kNoTag) {
      pairBytes += pair.source.size() + pair.target.size();
      if (++counts.pairs > limits.pairs || pairBytes > limits.pairBytes)
        throw Error(texts::kLexiconTooLarge);
      pair.sourceTag = source.tag == kNoTag ? std::string() : symbols.text(source.tag);
      pair.targetTag = symbols.text(target.tag);
      onPath(pair);
    }
    frames.push_back({arc.to, 0, source, target});
  }
  return counts;
}

WalkCounts walkLemmaPairs(const AttTransducer& transducer, const SymbolTable& symbols,
                          const std::function<void(const LemmaPair&)>& onPair,
                          const WalkLimits& limits) {
  std::size_t dropped = 0;
  WalkCounts counts = walkTaggedPaths(
      transducer, symbols,
      [&](const LemmaPair& pair) {
        if (pair.sourceTag.empty())
          ++dropped;
        else
          onPair(pair);
      },
      limits);
  counts.pairs -= dropped;
  return counts;
}

}  // namespace kardyl::apertium
