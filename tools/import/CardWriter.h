#pragma once
// Collects the entries of a source as dictionary cards and writes them as the stored dictionary.
// Entries under the same head-word are merged into one card, in source order, because the
// program shows only the first card of a head-word; cards come in the order their head-words
// first appear. Lines wait in a temporary file (under TMPDIR, else /tmp), so memory holds only
// the head-words and the entry at hand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/import/ImportError.h"

namespace kardyl::import {

// One translation line of an entry: CP1251 text whose only "[" begin "[p]" and "[/p]" pairs
// (literal brackets are written as parentheses, see plainText), indented by its level.
struct EntryLine {
  int level = 1;  // 1 … 9
  std::string text;
};

// What the lines of one entry may hold in memory before it is written (text plus a fixed cost
// per line, see EntryBudget): whatever the source, an import holds no more than this, the
// longest line and the head-words.
inline constexpr std::size_t kLargestEntry = std::size_t{128} << 20;
inline constexpr std::size_t kCostPerLine = 64;

// The written dictionary may be this many times the size of the files read, at least
// kGrowthAllowance: more means entries used over and over (many index records or head-words for
// one large entry), which the user must ask for.
inline constexpr std::uint64_t kGrowthFactor = 64;
inline constexpr std::uint64_t kGrowthAllowance = std::uint64_t{16} << 20;

// Counts what an entry's lines hold and refuses an entry past kLargestEntry.
class EntryBudget {
 public:
  // Counts `bytes` of text and one line; ImportError at `where` past the budget.
  void add(std::size_t bytes, const Place& where);
  void reset() noexcept { held_ = 0; }

 private:
  std::size_t held_ = 0;
};

struct CardCounts {
  std::size_t entries = 0;  // entries that gave a card or added to one
  std::size_t skipped = 0;  // entries without a head-word or without any text
  std::size_t cards = 0;
  std::size_t lines = 0;
};

// Appends CP1251 text as line text: "[" and "]" become "(" and ")", since a bracket would be read
// as the start of a tag.
void appendPlainText(std::string& out, std::string_view text);

class CardWriter {
 public:
  // `source` names the source file in refusals. With `anyGrowth` the output may outgrow the
  // input by any factor.
  explicit CardWriter(std::string source = {}, bool anyGrowth = false);
  ~CardWriter();
  CardWriter(const CardWriter&) = delete;
  CardWriter& operator=(const CardWriter&) = delete;

  // Adds an entry (CP1251). Lines with no text are left out; an entry with no head-word or no
  // line left counts as skipped. Returns whether it was used.
  bool add(std::string_view headword, const std::vector<EntryLine>& lines);

  // Writes the stored dictionary to `sink` in pieces; at least one card must have been added.
  void write(const std::function<void(std::string_view)>& sink);

  const CardCounts& counts() const noexcept { return counts_; }

  // Counts a file read for the output's growth limit.
  void countInput(const std::string& path);
  // Counts text read from a compressed file as well: plain text that compresses well may still
  // grow only as text does.
  void countInputBytes(std::uint64_t bytes) { input_ += bytes; }

  // Something the user should know of the source that does not stop the import.
  void note(std::string text) { notes_.push_back(std::move(text)); }
  const std::vector<std::string>& notes() const noexcept { return notes_; }

 private:
  struct Piece {
    std::uint64_t offset;
    std::uint32_t size;
    std::uint32_t next;  // index of the card's next piece, or kNoPiece
  };
  struct Card {
    const std::string* key;  // the plain head-word, kept by cardOf_
    std::uint32_t first;
    std::uint32_t last;
  };
  static constexpr std::uint32_t kNoPiece = 0xFFFFFFFF;

  void spool(std::string_view bytes);
  void checkGrowth(std::uint64_t more);
  // The spooled bytes of a piece, read through a window of the spool file.
  std::string_view spooled(const Piece& piece);
  void readSpool(std::string& into, std::uint64_t offset, std::size_t length);

  std::string source_;
  bool anyGrowth_ = false;
  std::uint64_t input_ = 0;
  std::uint64_t output_ = 0;  // bytes of the written dictionary so far
  std::FILE* spool_ = nullptr;
  std::uint64_t spooled_ = 0;
  std::string framed_;
  std::string entry_;
  std::string window_;
  std::string scattered_;
  std::uint64_t windowStart_ = 0;
  std::unordered_map<std::string, std::uint32_t> cardOf_;
  std::vector<Card> cards_;
  std::vector<Piece> pieces_;
  CardCounts counts_;
  std::vector<std::string> notes_;
};

}  // namespace kardyl::import
