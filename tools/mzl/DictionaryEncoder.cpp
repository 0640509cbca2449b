/*
 * Converts card text to stored dictionary lines piece by piece, so a line need not be in memory
 * whole. addPiece repairs UTF-8 sequences cut between pieces and drops a byte-order mark, then
 * addText converts to CP1251, checks and writes. The line number, column and cut sequence carry
 * over from one call to the next, so one encoder must get the pieces of one text in order. A
 * refusal throws, with earlier pieces already written to the output.
 */
#include "tools/mzl/DictionaryEncoder.h"

#include <algorithm>
#include <cstdio>

#include "files/Cp1251.h"
#include "files/LineRules.h"
#include "files/Utf8.h"
#include "tools/cards/CardFormat.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/TextLines.h"

namespace kardyl::mzl {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string hex(char32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

}  // namespace

void DictionaryEncoder::refuse(std::size_t column, std::string_view text) const {
  throw placeFailure(source_, lineNumber_, column, text);
}

std::string DictionaryEncoder::describeByte(unsigned char plain) const {
  return form_ == TextForm::Utf8 ? "U+" + hex(cp1251ToUnicode(plain), 4)
                                 : "byte 0x" + hex(plain, 2);
}

DictionaryEncoder::Plain DictionaryEncoder::toCp1251(std::string_view text) const {
  if (form_ == TextForm::Cp1251) return {std::string(text), 0, {}};
  Utf8Conversion converted = utf8ToCp1251(text);
  if (converted.ok) return {std::move(converted.text), 0, {}};
  // badOffset counts bytes while columns count characters. With 10 characters already stored and
  // two Cyrillic letters (4 bytes) before the bad one, the column is 10 + 2 + 1 = 13.
  const std::size_t column = column_ + countUtf8Characters(text.substr(0, converted.badOffset)) + 1;
  return {std::move(converted.text), column,
          converted.broken ? std::string("broken UTF-8")
                           : "U+" + hex(converted.badCharacter, 4) + " is not in CP1251"};
}

namespace {

// The length of `text` without a UTF-8 sequence that its end cuts short.
std::size_t wholeSequences(std::string_view text) {
  // A cut sequence of at most 4 bytes can leave no more than 3 here. For a text ending in E2 82,
  // the second step back finds E2, which needs 3 bytes but has 2, so both are held back.
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? text.size() - back : text.size();
  }
  // No lead byte in reach: nothing is held back, and the conversion judges the bytes.
  return text.size();
}

}  // namespace

void DictionaryEncoder::addText(std::string_view text) {
  // `plain` holds the characters before the first one that has no CP1251 byte, one byte each,
  // so the byte index is the column and the first problem in the line is the one reported.
  const Plain plain = toCp1251(text);
  stored_.clear();
  const auto unstorable = cards::tryAppendStored(stored_, plain.text);
  const std::size_t loneCr = plain.text.find(static_cast<char>(lines::kCarriageReturn));
  // Of a lone CR and an unstorable byte, the one further left is reported.
  if (loneCr != std::string::npos && (!unstorable || loneCr < unstorable->at))
    refuse(column_ + loneCr + 1, "CR inside a line (lines end with LF or CR LF)");
  if (unstorable) {
    const auto byte = static_cast<unsigned char>(plain.text[unstorable->at]);
    refuse(
        column_ + unstorable->at + 1,
        describeByte(byte) + (unstorable->why == cards::Unstorable::AsLineEnd
                                  ? " cannot be stored: it would be read as a line end"
                                  : " cannot be stored: it would be read as the end of the data"));
  }
  // Comes last because everything checked above stands to the left of this character.
  if (plain.badColumn != 0) refuse(plain.badColumn, plain.problem);
  // Moved on only after the checks, since their columns are counted from the start of this piece.
  column_ += plain.text.size();
  out_.write(stored_);
}

void DictionaryEncoder::addPiece(std::string_view piece, bool lineEnds) {
  if (form_ == TextForm::Utf8) {
    // A sequence cut by the end of the last piece goes on in this one.
    if (!partial_.empty()) {
      // The view needs bytes that outlive partial_, which is cleared here and may be filled again
      // below.
      joined_.assign(partial_);
      joined_.append(piece);
      partial_.clear();
      piece = joined_;
    }
    // At a line end nothing more can complete a cut sequence, so it stays in the piece and is
    // refused as broken UTF-8 instead of running into the next line.
    if (!lineEnds) {
      const std::size_t whole = wholeSequences(piece);
      partial_.assign(piece.substr(whole));
      piece = piece.substr(0, whole);
    }
    // Empty pieces leave the flag set. A mark cut between pieces is held back until its three
    // bytes are together, so it is still recognized; it is removed before addText and takes up no
    // column.
    if (atTextStart_ && lineNumber_ == 1 && !piece.empty()) {
      atTextStart_ = false;
      if (piece.starts_with(kByteOrderMark)) piece.remove_prefix(kByteOrderMark.size());
    }
  }
  addText(piece);
  if (!lineEnds) return;
  out_.write("\r\n");
  ++lineNumber_;
  column_ = 0;
}

std::string encodeText(std::string_view text, TextForm form, std::string_view source) {
  StringOutput out;
  DictionaryEncoder encoder(form, std::string(source), out);
  TextLineSplitter splitter(
      [&](std::string_view piece, bool lineEnds) { encoder.addPiece(piece, lineEnds); });
  splitter.feed(text);
  splitter.finish();
  return out.text();
}

}  // namespace kardyl::mzl
