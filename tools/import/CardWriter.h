#pragma once
// Collects the entries of a source as dictionary cards and writes them as the stored dictionary.
// Entries under the same head-word are merged into one card, in source order, because the
// program shows only the first card of a head-word; cards come in the order their head-words
// first appear. Lines wait in a temporary file, so memory holds only the head-words.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kardyl::import {

// One translation line of an entry: CP1251 text whose only "[" begin "[p]" and "[/p]" pairs
// (literal brackets are written as parentheses, see plainText), indented by its level.
struct EntryLine {
  int level = 1;  // 1 … 9
  std::string text;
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

// The head-word as a query finds it: lower case, without spaces (the program removes them from
// queries); empty when nothing is left.
std::string headwordKey(std::string_view cp1251);

class CardWriter {
 public:
  // `source` names the source file in refusals.
  explicit CardWriter(std::string source = {});
  ~CardWriter();
  CardWriter(const CardWriter&) = delete;
  CardWriter& operator=(const CardWriter&) = delete;

  // Adds an entry (CP1251). Lines with no text are left out; an entry with no head-word or no
  // line left counts as skipped. Returns whether it was used.
  bool add(std::string_view headword, const std::vector<EntryLine>& lines);

  // Writes the stored dictionary to `sink` in pieces; at least one card must have been added.
  void write(const std::function<void(std::string_view)>& sink);

  const CardCounts& counts() const noexcept { return counts_; }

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
  // The spooled bytes of a piece, read through a window of the spool file.
  std::string_view spooled(const Piece& piece);
  void readSpool(std::string& into, std::uint64_t offset, std::size_t length);

  std::string source_;
  std::FILE* spool_ = nullptr;
  std::uint64_t spooled_ = 0;
  std::string entry_;
  std::string window_;
  std::string scattered_;
  std::uint64_t windowStart_ = 0;
  std::unordered_map<std::string, std::uint32_t> cardOf_;
  std::vector<Card> cards_;
  std::vector<Piece> pieces_;
  CardCounts counts_;
};

}  // namespace kardyl::import
