#pragma once
// A finite-state transducer as lt-print dumps it in AT&T text form: one arc per line
// (from, to, input, output[, weight]), a final state alone on its line (state[, weight]),
// "ε" for the empty symbol and a line "--" between the transducers of one file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kardyl::apertium {

using StateId = std::uint32_t;
using SymbolId = std::uint32_t;

inline constexpr SymbolId kEpsilon = 0;
inline constexpr std::string_view kEpsilonText = "\xCE\xB5";  // "ε" in UTF-8

// Symbols are the dump's own (UTF-8) texts, kept once each.
class SymbolTable {
 public:
  SymbolTable();
  SymbolId intern(std::string_view text);
  const std::string& text(SymbolId id) const { return texts_[id]; }
  // A tag looks like "<n>"; a lone "<" or "<>" is an ordinary symbol.
  bool isTag(SymbolId id) const { return tags_[id]; }

 private:
  std::vector<std::string> texts_;
  std::vector<bool> tags_;
  std::unordered_map<std::string, SymbolId> ids_;
};

struct Arc {
  StateId to;
  SymbolId input;
  SymbolId output;
};

// States are numbered densely in order of first mention; the dump's state 0 is always state 0,
// the start.
class AttTransducer {
 public:
  AttTransducer();
  std::size_t stateCount() const noexcept { return arcs_.size(); }
  static constexpr StateId start() noexcept { return 0; }
  const std::vector<Arc>& arcsFrom(StateId state) const { return arcs_[state]; }
  bool isFinal(StateId state) const { return final_[state]; }

  // Building, used by the reader.
  StateId state(std::uint64_t dumpNumber);
  void addArc(StateId from, Arc arc) { arcs_[from].push_back(arc); }
  void setFinal(StateId state) { final_[state] = true; }

 private:
  std::vector<std::vector<Arc>> arcs_;
  std::vector<bool> final_;
  std::unordered_map<std::uint64_t, StateId> ids_;
};

struct AttDump {
  SymbolTable symbols;
  std::vector<AttTransducer> transducers;
};

// Reads a dump line by line; a malformed line throws Error naming its line number.
class AttReader {
 public:
  // Far beyond any real lexicon; a dump this big is refused before it fills the memory.
  static constexpr std::size_t kMaxStates = std::size_t{1} << 26;
  static constexpr std::size_t kMaxArcs = std::size_t{1} << 27;

  void addLine(std::string_view line);
  // The transducers read so far; the reader is left empty.
  AttDump finish();

 private:
  [[noreturn]] void malformed() const;
  AttTransducer& current();

  AttDump dump_;
  bool sectionOpen_ = false;
  std::size_t lineNumber_ = 0;
  std::size_t arcCount_ = 0;
};

// Reads a whole dump held in memory.
AttDump readAtt(std::string_view text);

}  // namespace kardyl::apertium
