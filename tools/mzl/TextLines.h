#pragma once
// Splits readable text into lines: LF ends a line, and a CR right before the LF goes with it.
// Text after the last LF is one more line; a final LF does not start an empty one. Lines are
// handed on in pieces as the text comes, so that a line of any length costs no more memory
// than the pieces it arrives in.
#include <functional>
#include <string>
#include <string_view>

namespace kardyl::mzl {

// Receives the next piece of the current line; `lineEnds` says the line ends after it.
using LinePieceSink = std::function<void(std::string_view piece, bool lineEnds)>;

class TextLineSplitter {
 public:
  explicit TextLineSplitter(LinePieceSink take) : take_(std::move(take)) {}
  // The next piece of the text; lines may run across pieces.
  void feed(std::string_view piece);
  // The text has ended.
  void finish();

 private:
  LinePieceSink take_;
  bool crHeld_ = false;    // the last piece ended with a CR that may go with an LF
  bool lineOpen_ = false;  // some of the current line has been handed on
};

// Reads the file at `path` in large blocks and hands on its lines in pieces; Failure names the
// file.
void forEachTextLine(const std::string& path, const LinePieceSink& take);

}  // namespace kardyl::mzl
