/*
 * Turns entries into framed card lines, parks them in a temporary file and later streams them out
 * grouped by head-word. add() spools an entry's lines as one contiguous piece and links it to the
 * end of its card's chain, so merging moves no text. write() walks the cards in order of first
 * appearance and follows their chains, reading pieces back through a sliding window. Input sizes
 * should be counted before the entries they allow, since the growth limit is tested during add()
 * against the input known so far.
 */
#include "tools/import/CardWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tools/cards/CardFormat.h"
#include "tools/import/ImportError.h"
#include "tools/import/Sources.h"
#include "tools/import/TemporaryFile.h"

namespace kardyl::import {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

[[noreturn]] void spoolFailure() {
  temporaryFileFailure();
}

std::FILE* temporaryFile() {
  const int fd = openTemporaryFile();
  std::FILE* file = ::fdopen(fd, "w+b");
  if (!file) {
    // close() may change errno, so the error from fdopen() is put back before the failure is
    // raised.
    const int err = errno;
    ::close(fd);
    errno = err;
    spoolFailure();
  }
  return file;
}

std::string megabytes(std::uint64_t bytes) {
  // Rounds up: exactly 16 MiB prints as 16, one byte more as 17.
  return std::to_string((bytes + (std::uint64_t{1} << 20) - 1) >> 20) + " MiB";
}

}  // namespace

void appendPlainText(std::string& out, std::string_view text) {
  for (const char c : text) out += c == '[' ? '(' : c == ']' ? ')' : c;
}

void EntryBudget::add(std::size_t bytes, const Place& where) {
  // The fixed cost bounds empty lines too: 2,097,152 of them fill the 128 MiB, and the next is
  // refused. The sum runs on until reset().
  held_ += bytes + kCostPerLine;
  if (held_ > kLargestEntry)
    fail(where, "an entry larger than " + megabytes(kLargestEntry) + ", which is not imported");
}

// setvbuf() has to come before any other operation on the stream, so it stays in the constructor.
CardWriter::CardWriter(std::string source, bool anyGrowth)
    : source_(std::move(source)), anyGrowth_(anyGrowth), spool_(temporaryFile()) {
  // Large writes: the default buffer of a few KiB would cost a system call per few entries.
  std::setvbuf(spool_, nullptr, _IOFBF, std::size_t{1} << 20);
}

CardWriter::~CardWriter() {
  std::fclose(spool_);
}

void CardWriter::countInput(const std::string& path) {
  struct stat st {};
  // A path that cannot be examined, or is no regular file, adds nothing and raises no error.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    input_ += static_cast<std::uint64_t>(st.st_size);
}

void CardWriter::checkGrowth(std::uint64_t more) {
  output_ += more;
  if (anyGrowth_) return;
  // 1 MiB of input allows 64 MiB; 100 KiB would allow 6.25 MiB, so the 16 MiB allowance applies.
  const std::uint64_t limit = std::max(kGrowthAllowance, kGrowthFactor * input_);
  if (output_ > limit)
    fail(Place{source_}, "the dictionary would grow past " + megabytes(limit) +
                             ", the most an import writes (" + std::to_string(kGrowthFactor) +
                             " times the size of the files read, at least " +
                             megabytes(kGrowthAllowance) +
                             "): entries are used over and over; --any-size writes it all the "
                             "same");
}

void CardWriter::spool(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), spool_) != bytes.size()) spoolFailure();
  // The running total is also the offset at which the next piece starts, so it must match the
  // bytes written.
  spooled_ += bytes.size();
}

bool CardWriter::add(std::string_view headword, const std::vector<EntryLine>& lines) {
  std::string key = cards::headwordKey(headword);
  std::size_t kept = 0;
  const auto found = cardOf_.find(key);
  bool firstOfCard = found == cardOf_.end();
  const std::uint64_t start = spooled_;
  if (!key.empty()) {
    for (const EntryLine& line : lines) {
      const std::string_view text = trimmed(line.text);
      if (text.empty()) continue;
      // "[mN][t]" … "[/t]": the first line of a card holds "[m1]"; deeper levels are indented.
      const int level = firstOfCard ? 1 : std::clamp(line.level, 1, 9);
      // Cleared only after the empty-line test, so blank lines at the start do not use up the
      // card's level 1 line.
      firstOfCard = false;
      // Each line is spooled as it is framed: an entry is never held twice.
      framed_.clear();
      cards::appendFramedLine(framed_, static_cast<std::size_t>(level), text,
                              static_cast<std::size_t>(2 * (level - 1)));
      entry_.clear();
      cards::appendStoredLine(entry_, framed_);
      checkGrowth(entry_.size());
      spool(entry_);
      ++kept;
    }
  }
  // Nothing has been spooled in this case, so there is nothing to undo.
  if (kept == 0) {
    ++counts_.skipped;
    return false;
  }
  ++counts_.entries;
  counts_.lines += kept;
  // Piece indexes and sizes are kept in 32 bits, and kNoPiece is reserved as the end of a chain;
  // the casts below rely on this test.
  if (pieces_.size() >= kNoPiece || spooled_ - start > 0xFFFFFFFF)
    throw ImportError("too many entries");
  const auto piece = static_cast<std::uint32_t>(pieces_.size());
  pieces_.push_back(Piece{start, static_cast<std::uint32_t>(spooled_ - start), kNoPiece});
  if (found == cardOf_.end()) {
    // The head-word and two line ends are added by write() rather than spooled, so they are
    // counted here.
    checkGrowth(2 * cards::kLineEnd.size() + key.size());
    // An unordered_map keeps its keys in place when it rehashes, so the card can point at the key.
    const auto placed = cardOf_.emplace(std::move(key), static_cast<std::uint32_t>(cards_.size()));
    cards_.push_back(Card{&placed.first->first, piece, piece});
    ++counts_.cards;
  } else {
    Card& card = cards_[found->second];
    // The old tail must be linked before `last` moves on to the new piece.
    pieces_[card.last].next = piece;
    card.last = piece;
  }
  return true;
}

void CardWriter::readSpool(std::string& into, std::uint64_t offset, std::size_t length) {
  into.resize(length);
  std::size_t filled = 0;
  while (filled < length) {
    // pread() may return fewer bytes than asked and leaves the stream's write position alone; an
    // early end of file counts as failure.
    const ssize_t got = ::pread(fileno(spool_), into.data() + filled, length - filled,
                                static_cast<off_t>(offset + filled));
    if (got <= 0) spoolFailure();
    filled += static_cast<std::size_t>(got);
  }
}

std::string_view CardWriter::spooled(const Piece& piece) {
  constexpr std::size_t kWindow = std::size_t{1} << 20;
  const std::uint64_t windowEnd = windowStart_ + window_.size();
  // The view returned points into a buffer that a later call may overwrite, so the caller copies
  // it at once.
  if (piece.offset >= windowStart_ && piece.offset + piece.size <= windowEnd)
    return std::string_view(window_).substr(static_cast<std::size_t>(piece.offset - windowStart_),
                                            piece.size);
  // With a window over the first 1 MiB, a piece at 1.5 MiB moves the window, while one at 3 MiB is
  // read alone and leaves it in place. The read-ahead stops at the spooled size, since readSpool()
  // fails on a short file.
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
  // pread() bypasses the stream's buffer, so bytes still held there must reach the file first.
  if (std::fflush(spool_) != 0) spoolFailure();
  std::string block;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  for (const Card& card : cards_) {
    cards::appendStoredLine(block, *card.key);
    for (std::uint32_t p = card.first; p != kNoPiece; p = pieces_[p].next) {
      block += spooled(pieces_[p]);
      // A card merged from many entries goes out in blocks too.
      if (block.size() >= kBlock) {
        sink(block);
        block.clear();
      }
    }
    block += cards::kLineEnd;
    if (block.size() >= kBlock) {
      sink(block);
      block.clear();
    }
  }
  if (!block.empty()) sink(block);
}

}  // namespace kardyl::import
