#pragma once
// Builds a dictionary file from the Belarusian–Russian lexicon of Apertium's bel-rus language
// pair: its compiled bilingual transducer is dumped with lt-print and every word pair read off it.
#include <cstddef>
#include <string>
#include <vector>

#include "tools/apertium/AttTransducer.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/LemmaPairs.h"

namespace kardyl::apertium {

inline constexpr char kDefaultLexicon[] =
    "/usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin";
inline constexpr char kLtPrint[] = "lt-print";

struct ImportSummary {
  std::size_t cards = 0;
  std::size_t lines = 0;  // translation lines in all cards
  WalkCounts walk;
  CardCounts pairs;
};

// Dumps a compiled transducer file by running `ltPrint` on it. A missing or unreadable file
// throws InOutError as any file the program reads.
AttDump dumpLexicon(const std::string& lexiconPath, const std::string& ltPrint = kLtPrint);

// The cards of every transducer in the dump; `limits` apply to each transducer.
std::vector<Card> cardsFromDump(const AttDump& dump, ImportSummary& summary,
                                const WalkLimits& limits = {});

// Writes the cards to `outPath`, replacing it only once the whole file is written. A dump with
// no usable word throws Error and writes nothing.
ImportSummary writeDictionary(const AttDump& dump, const std::string& outPath);

// dumpLexicon + writeDictionary.
ImportSummary importLexicon(const std::string& lexiconPath, const std::string& outPath,
                            const std::string& ltPrint = kLtPrint);

}  // namespace kardyl::apertium
