#pragma once
// Turns readable card text into stored dictionary lines, refusing what a dictionary line cannot
// hold: every line is shifted and ended with CR LF.
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/mzl/Output.h"
#include "tools/mzl/TextForm.h"

namespace kardyl::mzl {

class DictionaryEncoder {
 public:
  // `source` names the text in refusals ("PLAIN:LINE:COLUMN: ...").
  DictionaryEncoder(TextForm form, std::string source, Output& out)
      : form_(form), source_(std::move(source)), out_(out) {}

  // The next piece of the current line (no line end in it); `lineEnds` says the line ends after
  // it. Throws Failure when the line cannot be stored. A piece may end inside a UTF-8 sequence.
  void addPiece(std::string_view piece, bool lineEnds);
  // A whole line, without its line end.
  void addLine(std::string_view line) { addPiece(line, true); }

 private:
  [[noreturn]] void refuse(std::size_t column, std::string_view text) const;
  // The line in CP1251, up to the first character that has no CP1251 byte, if any.
  struct Plain {
    std::string text;
    std::size_t badColumn = 0;  // 0: the whole line converted
    std::string problem;
  };
  Plain toCp1251(std::string_view text) const;
  void addText(std::string_view text);
  std::string describeByte(unsigned char plain) const;

  TextForm form_;
  std::string source_;
  Output& out_;
  std::size_t lineNumber_ = 1;
  std::size_t column_ = 0;  // characters of the current line already stored
  std::string partial_;     // a UTF-8 sequence cut by the end of the last piece
  std::string joined_;
  bool atTextStart_ = true;  // where a UTF-8 byte-order mark may stand
  std::string stored_;
};

// The whole text at once (lines split as TextLineSplitter does); for tests and small texts.
std::string encodeText(std::string_view text, TextForm form, std::string_view source = "text");

}  // namespace kardyl::mzl
