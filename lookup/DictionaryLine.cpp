/*
 * Decodes one line, whole or, if long, in pieces.
 */
#include "lookup/DictionaryLine.h"

#include "lookup/Encoding.h"

namespace kardyl {

std::string DictionaryLine(DictionaryFile& file) {
  const RawLine line = file.readRawLine();
  if (!line.isLong()) return decodeBytes(line.view());
  std::string decoded;
  // Each byte decodes alone, so pieces may split anywhere.
  file.forEachPiece(line, [&](std::string_view piece) { decoded += decodeBytes(piece); });
  return decoded;
}

}  // namespace kardyl
