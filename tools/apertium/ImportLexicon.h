#pragma once
// Builds a dictionary file from Apertium's Belarusian–Russian language pair: its compiled
// bilingual transducers (both directions) are dumped with lt-print and every word pair read off
// them; its Belarusian morphological analyser adds a card for every inflected form.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/apertium/AttTransducer.h"
#include "tools/apertium/Cards.h"
#include "tools/apertium/LemmaPairs.h"
#include "tools/hunspell/SpellingDictionary.h"
#include "tools/vocabulary/Lexeme.h"

namespace kardyl::apertium {

inline constexpr char kDefaultLexicon[] =
    "/usr/share/apertium/apertium-bel-rus/bel-rus.autobil.bin";
inline constexpr char kDefaultReverseLexicon[] =
    "/usr/share/apertium/apertium-bel-rus/rus-bel.autobil.bin";
inline constexpr char kDefaultAnalyser[] =
    "/usr/share/apertium/apertium-bel-rus/bel-rus.automorf.bin";
inline constexpr char kDefaultRussianAnalyser[] =
    "/usr/share/apertium/apertium-bel-rus/rus-bel.automorf.bin";
// A larger Russian analyser (apertium-rus-ukr's) and a Russian spelling dictionary
// (hunspell-ru's, named without its .aff and .dic), for the forms of the cards' Russian words.
inline constexpr char kDefaultOtherRussianAnalyser[] =
    "/usr/share/apertium/apertium-rus-ukr/rus-ukr.automorf.bin";
inline constexpr char kDefaultRussianSpelling[] = "/usr/share/hunspell/ru_RU";
inline constexpr char kLtPrint[] = "lt-print";

// The compiled files to read; an empty name leaves that part out.
struct ImportSources {
  std::string lexicon = kDefaultLexicon;                  // Belarusian–Russian
  std::string reverseLexicon = kDefaultReverseLexicon;    // Russian–Belarusian, read inverted
  std::string analyser = kDefaultAnalyser;                // Belarusian forms
  std::string russianAnalyser = kDefaultRussianAnalyser;  // Russian forms
  std::string otherRussianAnalyser = kDefaultOtherRussianAnalyser;  // more Russian forms
  std::string russianSpelling = kDefaultRussianSpelling;            // and more
};

struct Dumps {
  AttDump lexicon;
  std::optional<AttDump> reverseLexicon;
  std::optional<AttDump> analyser;
  std::optional<AttDump> russianAnalyser;
  std::optional<AttDump> otherRussianAnalyser;
  std::optional<hunspell::SpellingDictionary> russianSpelling;
  // Our core vocabulary (readSupplement), fed before Apertium's pairs and, when
  // the analyser is read, after its forms.
  std::vector<vocabulary::Lexeme> supplement;
  Frequencies frequencies;  // how common the Russian words are: the order of a card's words
  Corrections corrections;  // Apertium's pairs to leave out
};

struct ImportSummary {
  std::size_t cards = 0;
  std::size_t lemmaCards = 0;  // cards with a lemma's own lines
  std::size_t formCards =
      0;                  // cards of inflected forms (a form that is also a lemma counts in both)
  std::size_t lines = 0;  // translation lines in all cards
  WalkCounts walk;        // word pairs of both lexicons
  std::size_t analyses = 0;           // analyses read from the analyser
  std::size_t analysesOverruled = 0;  // of them, left out as our vocabulary spells them otherwise
  std::size_t russianAnalyses = 0;    // and from the Russian ones
  std::size_t russianSpellingStems = 0;
  std::size_t supplementLemmas = 0;
  std::size_t supplementPairs = 0;
  std::size_t supplementForms = 0;
  CardCounts pairs;
};

// Dumps a compiled transducer file by running `ltPrint` on it. A missing or unreadable file
// throws InOutError as any file the program reads.
AttDump dumpLexicon(const std::string& lexiconPath, const std::string& ltPrint = kLtPrint);

// Dumps every named source at once (one lt-print each, side by side) and reads the spelling
// dictionary meanwhile. The first failure is thrown once all have ended; a file error names its
// file through `failedPath`.
Dumps dumpSources(const ImportSources& sources, std::string& failedPath,
                  const std::string& ltPrint = kLtPrint);

// The cards of the dumps; `limits` apply to each transducer.
std::vector<Card> cardsFromDumps(const Dumps& dumps, ImportSummary& summary,
                                 const WalkLimits& limits = {});

// The cards of one bilingual lexicon dump, without forms.
std::vector<Card> cardsFromDump(const AttDump& dump, ImportSummary& summary,
                                const WalkLimits& limits = {});

// Writes the cards to `outPath`, replacing it only once the whole file is written. Dumps with
// no usable word throw Error and write nothing.
ImportSummary writeDictionary(const Dumps& dumps, const std::string& outPath);
ImportSummary writeDictionary(const AttDump& lexicon, const std::string& outPath);

// dumpLexicon + writeDictionary for one bilingual lexicon.
ImportSummary importLexicon(const std::string& lexiconPath, const std::string& outPath,
                            const std::string& ltPrint = kLtPrint);

}  // namespace kardyl::apertium
