// Random transducer dumps through the Apertium importer, read as a lexicon, as the reverse lexicon
// and as the analyser at once: it either refuses them with an Error or makes cards that a
// dictionary file can hold, whose form lines stay out of the search from Russian.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "lookup/Encoding.h"
#include "tools/apertium/ImportLexicon.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Stored lines must not hold the bytes that end a line or the data.
bool storable(std::string_view plainLine) {
  for (const char c : kardyl::encodeBytes(plainLine))
    if (c == '\r' || c == '\n' || c == '\x1A') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kardyl::apertium;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    ImportSummary summary;
    Dumps dumps;
    dumps.lexicon = readAtt(text);
    dumps.reverseLexicon = dumps.lexicon;
    dumps.analyser = dumps.lexicon;
    // Small limits keep every run quick; the limits themselves are tested elsewhere.
    const auto cards = cardsFromDumps(dumps, summary, {20'000, 1 << 20, 1'000'000});
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Card& card = cards[i];
      require(!card.headword.empty() && storable(card.headword));
      require(card.headword.find(' ') == std::string::npos);
      require(kardyl::cp1251Lower(card.headword) == card.headword);
      require(i == 0 || cards[i - 1].headword < card.headword);
      require(!card.lines.empty() && card.lines[0].starts_with("[m1][t]"));
      for (const auto& line : card.lines) {
        require(line.size() > 11 && storable(line));
        // A form line opens with "(" after the framing; a lemma's line has its label after one.
        require(line.find('(') != std::string::npos);
      }
    }
  } catch (const kardyl::Error&) {
  }
  return 0;
}
