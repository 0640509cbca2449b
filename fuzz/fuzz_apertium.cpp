// Random transducer dumps through the Apertium importer, read as a lexicon, as the reverse lexicon
// and as both analysers at once: it either refuses them with an Error or makes cards that a
// dictionary file can hold, whose Russian forms the search from Russian finds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "lookup/Encoding.h"
#include "lookup/WholeWord.h"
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
    dumps.russianAnalyser = dumps.lexicon;
    // Small limits keep every run quick; the limits themselves are tested elsewhere.
    const auto cards = cardsFromDumps(dumps, summary, {20'000, 1 << 20, 1'000'000});
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Card& card = cards[i];
      require(!card.headword.empty() && storable(card.headword));
      require(card.headword.find(' ') == std::string::npos);
      require(kardyl::cp1251Lower(card.headword) == card.headword);
      // In order; a head-word comes at most twice in a row, the second card for the Russian forms.
      const bool second = i > 0 && cards[i - 1].headword == card.headword;
      require(i == 0 || cards[i - 1].headword <= card.headword);
      require(!second || i < 2 || cards[i - 2].headword != card.headword);
      require(!card.lines.empty() && card.lines[0].starts_with("[m1][t]"));
      for (const auto& line : card.lines) {
        require(line.size() > 11 && storable(line));
        if (second) {
          // "домов (дом)": the form first, where the search from Russian finds it.
          const std::size_t space = line.find(" (");
          require(space != std::string::npos && space > 7);
          require(kardyl::foundAsWholeWord(line, std::string_view(line).substr(7, space - 7)));
        }
      }
      // A first card opens with the grammar of its lemma or a form's line, both in parentheses.
      if (!second) require(card.lines[0][7] == '(');
    }
  } catch (const kardyl::Error&) {
  }
  return 0;
}
