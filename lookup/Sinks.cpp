/*
 * Keeps count of the lines and bytes in the list, checking room before each hook that adds text
 * runs.
 */
#include "lookup/Sinks.h"

#include "files/Error.h"
#include "lookup/Texts.h"

namespace kardyl {

void ResultsList::clear() {
  doClear();
  lines_ = 0;
  bytes_ = 0;
}

void ResultsList::requireRoom(std::size_t bytes) const {
  // The extra 1 is each line's end: an empty list takes a line of at most 67108863 bytes.
  if (lines_ >= kCapacityLines || bytes + 1 > kCapacityBytes - bytes_)
    throw Error(texts::kResultsFull);
}

void ResultsList::addLine(std::string_view line) {
  requireRoom(line.size());
  doAddLine(line);
  ++lines_;
  bytes_ += line.size() + 1;
}

void ResultsList::beginLine() {
  requireRoom(0);
  lineBytes_ = 0;
  doBeginLine();
}

void ResultsList::addToLine(std::string_view piece) {
  requireRoom(lineBytes_ + piece.size());
  lineBytes_ += piece.size();
  doAddToLine(piece);
}

void ResultsList::endLine() {
  doEndLine();
  ++lines_;
  bytes_ += lineBytes_ + 1;
}

}  // namespace kardyl
