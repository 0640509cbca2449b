/*
 * Turns held lines into text for the results list: stored bytes are decoded, and translations are
 * then cleaned. Short lines are built whole in the two reused strings, while long ones go through
 * piece by piece between beginLine() and endLine().
 */
#include "lookup/ShownLines.h"

#include "lookup/Encoding.h"
#include "lookup/Texts.h"
#include "lookup/TranslationCleaner.h"

namespace kardyl {

namespace {

void decodeInto(std::string& out, std::string_view stored) {
  out.resize(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i)
    out[i] = static_cast<char>(decodeByte(static_cast<unsigned char>(stored[i])));
}

std::size_t sizeOf(const HeldLine& line) {
  return line.isLong() ? line.longLine.size : line.bytes.size();
}

}  // namespace

void ShownLines::addCleanedPieces(const HeldLine& translation) {
  // One cleaner serves all the pieces, since a tag may be cut between two of them. It needs the
  // whole line's size to know where the last 4 characters start.
  TranslationCleaner cleaner(sizeOf(translation));
  forEachPiece(translation, [&](std::string_view piece) {
    decodeInto(decoded_, piece);
    shown_.clear();
    cleaner.feed(decoded_, shown_);
    results_.addToLine(shown_);
  });
}

void ShownLines::addTranslation(const HeldLine& translation) {
  if (translation.isLong()) {
    results_.beginLine();
    addCleanedPieces(translation);
    results_.endLine();
    return;
  }
  decodeInto(decoded_, translation.bytes);
  shown_.clear();
  TranslationCleaner(decoded_.size()).feed(decoded_, shown_);
  results_.addLine(shown_);
}

void ShownLines::addHit(const HeldLine& head, const HeldLine& translation) {
  // One long line sends both through the pieces; the short one then arrives as a single piece.
  if (head.isLong() || translation.isLong()) {
    results_.beginLine();
    forEachPiece(head, [&](std::string_view piece) {
      decodeInto(decoded_, piece);
      results_.addToLine(decoded_);
    });
    results_.addToLine(texts::kHeadwordSeparator);
    addCleanedPieces(translation);
    results_.endLine();
    return;
  }
  // A common word can be listed tens of thousands of times: build in reused strings.
  decodeInto(shown_, head.bytes);
  // The cleaner appends, so the cleaned translation lands right after the separator, and shown_
  // must not be cleared here.
  shown_ += texts::kHeadwordSeparator;
  decodeInto(decoded_, translation.bytes);
  TranslationCleaner(decoded_.size()).feed(decoded_, shown_);
  results_.addLine(shown_);
}

}  // namespace kardyl
