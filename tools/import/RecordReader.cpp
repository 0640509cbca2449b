/*
 * Takes words and numbers in turn from one PieceReader, so calls must follow the record's field
 * order: a number read where a word stands goes unnoticed.
 */
#include "tools/import/RecordReader.h"

namespace kardyl::import {

namespace {
// Head-words are short; a longer run without NUL is a broken file, not a word.
constexpr std::size_t kLongestWord = 4096;
}  // namespace

bool RecordReader::word(std::string& out) {
  std::string_view piece;
  const Place where{pieces_.name()};
  switch (pieces_.next('\0', piece, kLongestWord, where,
                       "a head-word without its ending NUL (not a StarDict index?)")) {
    case PieceReader::Piece::None:
      return false;
    case PieceReader::Piece::Unended:
      fail(where, "the file ends inside a head-word (truncated file?)");
    case PieceReader::Piece::Ended:
      break;
  }
  out.assign(piece);
  return true;
}

std::uint64_t RecordReader::number(std::size_t bytes, const Place& where) {
  std::string_view digits;
  if (!pieces_.take(bytes, digits))
    fail(where, "the file " + pieces_.name() + " ends inside the entry (truncated file?)");
  std::uint64_t value = 0;
  // Each byte shifts the earlier ones up, so 00 00 01 02 gives 258; the cast keeps bytes from 0x80
  // up from being sign-extended.
  for (const char c : digits) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

}  // namespace kardyl::import
