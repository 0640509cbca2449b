/*
 * Reads a transducer dump line by line into numbered states, arcs and symbols. readAtt cuts the
 * text into lines, addLine turns each into an arc or a final state of the open transducer, and
 * finish hands over the result. A "--" line only closes the section; the next line with content
 * opens a new transducer, so separators in a row or at the end add no empty ones.
 */
#include "tools/apertium/AttTransducer.h"

#include <charconv>

#include "files/Error.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

SymbolTable::SymbolTable() {
  // The table is empty here, so the empty symbol gets id 0, which is kEpsilon.
  intern(kEpsilonText);
}

SymbolId SymbolTable::intern(std::string_view text) {
  const auto [it, added] =
      ids_.try_emplace(std::string(text), static_cast<SymbolId>(texts_.size()));
  if (added) {
    texts_.emplace_back(text);
    tags_.push_back(text.size() > 2 && text.front() == '<' && text.back() == '>');
  }
  return it->second;
}

AttTransducer::AttTransducer() {
  // Claims index 0 for the dump's state 0 before an arc can mention another state first.
  state(0);
}

StateId AttTransducer::state(std::uint64_t dumpNumber) {
  const auto [it, added] = ids_.try_emplace(dumpNumber, static_cast<StateId>(arcs_.size()));
  if (added) {
    arcs_.emplace_back();
    final_.push_back(false);
  }
  return it->second;
}

namespace {

// Splits on TAB; lt-print ends its lines with one, which carries no field.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  if (!line.empty() && line.back() == '\t') line.remove_suffix(1);
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', from);
    out.push_back(
        line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return out;
    from = tab + 1;
  }
}

bool parseNumber(std::string_view text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The pointer check refuses trailing text: "12x" stops at the x.
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

AttTransducer& AttReader::current() {
  if (!sectionOpen_) {
    dump_.transducers.emplace_back();
    sectionOpen_ = true;
  }
  return dump_.transducers.back();
}

void AttReader::malformed() const {
  throw Error(texts::kBadDumpLine + std::to_string(lineNumber_));
}

void AttReader::addLine(std::string_view line) {
  ++lineNumber_;
  if (line == "--") {
    sectionOpen_ = false;
    return;
  }
  if (line.empty()) return;
  const auto parts = fields(line);
  std::uint64_t from = 0;
  if (!parseNumber(parts[0], from)) malformed();
  AttTransducer& t = current();
  // One line can add two states, so there must be room for both.
  if (t.stateCount() + 2 > kMaxStates) throw Error(texts::kLexiconTooLarge);
  if (parts.size() <= 2) {  // a final state, with or without its weight
    t.setFinal(t.state(from));
    return;
  }
  if (parts.size() > 5) malformed();
  std::uint64_t to = 0;
  if (parts.size() < 4 || !parseNumber(parts[1], to) || parts[2].empty() || parts[3].empty())
    malformed();
  if (++arcCount_ > kMaxArcs) throw Error(texts::kLexiconTooLarge);
  const StateId fromId = t.state(from);
  const StateId toId = t.state(to);
  t.addArc(fromId, Arc{toId, dump_.symbols.intern(parts[2]), dump_.symbols.intern(parts[3])});
}

AttDump AttReader::finish() {
  AttDump out = std::move(dump_);
  // The moved-out dump must be replaced by a new one, or the symbol table would lack the empty
  // symbol at id 0.
  dump_ = AttDump{};
  sectionOpen_ = false;
  lineNumber_ = 0;
  arcCount_ = 0;
  return out;
}

AttDump readAtt(std::string_view text) {
  AttReader reader;
  while (!text.empty()) {
    // Without a newline end is npos, and substr then takes the rest as the last line.
    const std::size_t end = text.find('\n');
    reader.addLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return reader.finish();
}

}  // namespace kardyl::apertium
