#include "tools/import/CardWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/import/ImportError.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The program refuses to read a line longer than 8 MiB; framing and indent take the rest.
constexpr std::size_t kLongestText = (std::size_t{8} << 20) - 64;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

[[noreturn]] void spoolFailure() {
  throw ImportError(std::string("temporary file: ") + std::strerror(errno));
}

// Stores plain bytes in place (the dictionary's byte shift).
void storeInPlace(std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    text[i] = static_cast<char>(encodeByte(static_cast<unsigned char>(text[i])));
}

}  // namespace

void appendPlainText(std::string& out, std::string_view text) {
  for (const char c : text) out += c == '[' ? '(' : c == ']' ? ')' : c;
}

std::string headwordKey(std::string_view cp1251) {
  std::string key;
  key.reserve(cp1251.size());
  for (const char c : cp1251)
    if (c != ' ' && c != '\xA0')
      key += static_cast<char>(cp1251Lower(static_cast<unsigned char>(c)));
  return key;
}

CardWriter::CardWriter(std::string source) : source_(std::move(source)), spool_(std::tmpfile()) {
  if (!spool_) spoolFailure();
  // Large writes: the default buffer of a few KiB would cost a system call per few entries.
  std::setvbuf(spool_, nullptr, _IOFBF, std::size_t{1} << 20);
}

CardWriter::~CardWriter() {
  std::fclose(spool_);
}

void CardWriter::spool(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), spool_) != bytes.size()) spoolFailure();
  spooled_ += bytes.size();
}

bool CardWriter::add(std::string_view headword, const std::vector<EntryLine>& lines) {
  std::string key = headwordKey(headword);
  if (key.size() > kLongestText)
    fail(Place{source_, 0, cp1251ToUtf8(headword.substr(0, 60))},
         "a head-word longer than 8 MiB, which the program cannot read");
  entry_.clear();
  std::size_t kept = 0;
  const auto found = cardOf_.find(key);
  bool firstOfCard = found == cardOf_.end();
  if (!key.empty()) {
    for (const EntryLine& line : lines) {
      const std::string_view text = trimmed(line.text);
      if (text.empty()) continue;
      if (text.size() > kLongestText)
        fail(Place{source_, 0, cp1251ToUtf8(headword.substr(0, 60))},
             "a translation line longer than 8 MiB, which the program cannot read");
      // "[mN][t]" … "[/t]": the first line of a card holds "[m1]"; deeper levels are indented.
      const int level = firstOfCard ? 1 : std::clamp(line.level, 1, 9);
      firstOfCard = false;
      const std::size_t start = entry_.size();
      entry_ += "[m";
      entry_ += static_cast<char>('0' + level);
      entry_ += "][t]";
      entry_.append(static_cast<std::size_t>(2 * (level - 1)), ' ');
      entry_ += text;
      entry_ += "[/t]";
      storeInPlace(entry_, start);
      entry_ += kLineEnd;
      ++kept;
    }
  }
  if (kept == 0) {
    ++counts_.skipped;
    return false;
  }
  ++counts_.entries;
  counts_.lines += kept;
  if (pieces_.size() >= kNoPiece) throw ImportError("too many entries");
  const auto piece = static_cast<std::uint32_t>(pieces_.size());
  pieces_.push_back(Piece{spooled_, static_cast<std::uint32_t>(entry_.size()), kNoPiece});
  spool(entry_);
  if (found == cardOf_.end()) {
    const auto placed = cardOf_.emplace(std::move(key), static_cast<std::uint32_t>(cards_.size()));
    cards_.push_back(Card{&placed.first->first, piece, piece});
    ++counts_.cards;
  } else {
    Card& card = cards_[found->second];
    pieces_[card.last].next = piece;
    card.last = piece;
  }
  return true;
}

void CardWriter::readSpool(std::string& into, std::uint64_t offset, std::size_t length) {
  into.resize(length);
  std::size_t filled = 0;
  while (filled < length) {
    const ssize_t got = ::pread(fileno(spool_), into.data() + filled, length - filled,
                                static_cast<off_t>(offset + filled));
    if (got <= 0) spoolFailure();
    filled += static_cast<std::size_t>(got);
  }
}

std::string_view CardWriter::spooled(const Piece& piece) {
  constexpr std::size_t kWindow = std::size_t{1} << 20;
  const std::uint64_t windowEnd = windowStart_ + window_.size();
  if (piece.offset >= windowStart_ && piece.offset + piece.size <= windowEnd)
    return std::string_view(window_).substr(static_cast<std::size_t>(piece.offset - windowStart_),
                                            piece.size);
  if (piece.offset < windowStart_ || piece.offset > windowEnd + kWindow) {
    // A piece merged into an earlier card lies elsewhere: read just that.
    readSpool(scattered_, piece.offset, piece.size);
    return scattered_;
  }
  // Cards mostly come in the order they were spooled: read ahead from the piece on.
  readSpool(window_, piece.offset,
            static_cast<std::size_t>(std::min<std::uint64_t>(
                std::max<std::size_t>(kWindow, piece.size), spooled_ - piece.offset)));
  windowStart_ = piece.offset;
  return std::string_view(window_).substr(0, piece.size);
}

void CardWriter::write(const std::function<void(std::string_view)>& sink) {
  if (std::fflush(spool_) != 0) spoolFailure();
  std::string block;
  std::string headword;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  for (const Card& card : cards_) {
    headword = *card.key;
    storeInPlace(headword, 0);
    block += headword;
    block += kLineEnd;
    for (std::uint32_t p = card.first; p != kNoPiece; p = pieces_[p].next)
      block += spooled(pieces_[p]);
    block += kLineEnd;
    if (block.size() >= kBlock) {
      sink(block);
      block.clear();
    }
  }
  if (!block.empty()) sink(block);
}

}  // namespace kardyl::import
