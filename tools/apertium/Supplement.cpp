/*
 * Loads our own core vocabulary and feeds it to a card collector in the same LemmaPair shape the
 * lexicons and analysers use. readSupplement cuts the file into lines, checks each one's text
 * before parsing it, and gives up with the line's number at the first unacceptable one. The
 * lexemes then go two ways: as translation pairs, and as inflected forms that point back to their
 * lemma. CoreParadigms indexes those same inflections, so that an outside analysis can be tested
 * against them.
 */
#include "tools/apertium/Supplement.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "files/Error.h"
#include "tools/apertium/Spelling.h"
#include "files/Cp1251.h"
#include "files/OpenForReading.h"
#include "files/Utf8.h"
#include "tools/vocabulary/Inflection.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::apertium {

namespace {

// The bytes of a broken UTF-8 sequence, the byte that starts it and the continuation bytes
// after it, as \xHH: a message shows them whatever they are.
std::string escapedSequence(std::string_view from) {
  std::string out;
  // A UTF-8 character has at most four bytes, so the walk stops there, or sooner at a byte that is
  // not a continuation: E2 82 41 gives "\xE2\x82".
  for (std::size_t i = 0; i < from.size() && i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(from[i]);
    if (i > 0 && (byte & 0xC0) != 0x80) break;
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
  }
  return out;
}

// What no line of the source may hold: a NUL, broken UTF-8, and outside comments a character
// CP1251 lacks (a word with one would be left out of the dictionary without a word).
void checkText(std::string_view line, std::size_t number) {
  if (const auto nul = line.find('\0'); nul != std::string_view::npos)
    throw vocabulary::SourceError(number, "a NUL byte at byte " + std::to_string(nul + 1));
  const Utf8Conversion converted = utf8ToCp1251(line);
  if (converted.ok) return;
  if (converted.broken)
    throw vocabulary::SourceError(
        number, "broken UTF-8 " + escapedSequence(line.substr(converted.badOffset)) + " at byte " +
                    std::to_string(converted.badOffset + 1));
  // Only a character missing from CP1251 is forgiven in a comment; NUL and broken UTF-8 have
  // already thrown, whatever the line holds.
  const auto text = line.find_first_not_of(" \t");
  if (text != std::string_view::npos && line[text] == '#') return;
  throw vocabulary::SourceError(number,
                                codePointName(converted.badCharacter) + " is not in CP1251");
}

}  // namespace

std::vector<vocabulary::Lexeme> readSupplement(const std::string& path) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  ReadingFile in(path);
  const auto block = std::make_unique<char[]>(kBlock);
  std::vector<vocabulary::Lexeme> lexemes;
  std::string line;
  std::size_t number = 1;
  const auto take = [&] {
    checkText(line, number);
    if (auto lexeme = vocabulary::readVocabularyLine(line, number))
      lexemes.push_back(std::move(*lexeme));
    line.clear();
    ++number;
  };
  while (const std::size_t got = in.read(block.get(), kBlock)) {
    for (std::string_view rest(block.get(), got); !rest.empty();) {
      const std::size_t end = rest.find('\n');
      // Without a newline in `rest`, `end` is npos and the whole remainder is appended. `line`
      // outlives the block, so a line or a character cut by a block's edge is whole again before
      // checkText sees it.
      line.append(rest.substr(0, end));
      // Tested before the newline is looked at, so an endless line is stopped with at most one
      // block more than the limit in memory.
      if (line.size() > kLongestSupplementLine)
        throw vocabulary::SourceError(
            number, "a line longer than " + std::to_string(kLongestSupplementLine >> 10) + " KiB");
      if (end == std::string_view::npos) break;
      take();
      rest.remove_prefix(end + 1);
    }
  }
  // The last line may lack its newline; after a final newline `line` is empty and no extra line is
  // read.
  if (!line.empty()) take();
  return lexemes;
}

LemmaPair supplementPair(const vocabulary::Lexeme& lexeme, const std::string& translation) {
  LemmaPair pair;
  pair.source = lexeme.lemma;
  pair.target = translation;
  pair.sourceTag = pair.targetTag = lexeme.tag;
  if (lexeme.tag == "<n>") {
    pair.sourceDetail = "<mfn>";  // a plural-only noun has no gender
    // With several gender flags the last in this order wins; flags "f" and "an" give "<f><aa>", no
    // gender flag and no "an" give "<mfn><nn>".
    for (const char* gender : {"m", "f", "nt"})
      if (lexeme.flags.count(gender)) pair.sourceDetail = std::string("<") + gender + ">";
    pair.sourceDetail += lexeme.flags.count("an") ? "<aa>" : "<nn>";
  } else if (lexeme.tag == "<vblex>") {
    pair.sourceDetail = lexeme.flags.count("perf") ? "<perf>" : "<impf>";
  }
  pair.fromSupplement = true;
  return pair;
}

std::size_t addSupplementPairs(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector) {
  std::size_t count = 0;
  for (const auto& lexeme : lexemes) {
    for (const auto& translation : lexeme.translations) {
      collector.add(supplementPair(lexeme, translation));
      ++count;
    }
  }
  return count;
}

CoreParadigms::CoreParadigms(const std::vector<vocabulary::Lexeme>& lexemes) {
  for (const auto& lexeme : lexemes) {
    const auto lemma = headwordFor(lexeme.lemma);
    if (!lemma) continue;
    // Both sides of the later comparison go through headwordFor, so case, sense numbers and markup
    // cannot make a difference. Variants with the same tags share one set, and any of them is
    // accepted.
    for (const auto& form : vocabulary::inflect(lexeme))
      if (auto spelt = headwordFor(form.text))
        forms_[*lemma + lexeme.tag][form.tags].insert(std::move(*spelt));
  }
}

// True only when the core has this lemma with this part of speech and a form with exactly these
// tags, yet spells it otherwise. Whatever the core does not cover, or headwordFor cannot spell, is
// no contradiction.
bool CoreParadigms::contradicts(const LemmaPair& analysis) const {
  if (forms_.empty()) return false;
  const auto lemma = headwordFor(analysis.target);
  if (!lemma) return false;
  const auto paradigm = forms_.find(*lemma + analysis.targetTag);
  if (paradigm == forms_.end()) return false;
  const auto ours = paradigm->second.find(analysis.targetDetail);
  if (ours == paradigm->second.end()) return false;
  const auto spelt = headwordFor(analysis.source);
  return spelt && ours->second.count(*spelt) == 0;
}

std::size_t addSupplementForms(const std::vector<vocabulary::Lexeme>& lexemes,
                               CardCollector& collector) {
  std::size_t count = 0;
  for (const auto& lexeme : lexemes) {
    for (const auto& form : vocabulary::inflect(lexeme)) {
      LemmaPair analysis;
      // The form is the source and the lemma the target, as an analyser reads them, so the tags go
      // on the target side.
      analysis.source = form.text;
      analysis.target = lexeme.lemma;
      analysis.targetTag = lexeme.tag;
      analysis.targetDetail = form.tags;
      analysis.fromSupplement = true;
      collector.addForm(analysis);
      ++count;
    }
  }
  return count;
}

}  // namespace kardyl::apertium
