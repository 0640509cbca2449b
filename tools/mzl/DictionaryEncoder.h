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

  // The next line of the text, without its line end. Throws Failure when it cannot be stored.
  void addLine(std::string_view line);

 private:
  [[noreturn]] void refuse(std::size_t column, std::string_view text) const;
  // The line in CP1251, up to the first character that has no CP1251 byte, if any.
  struct Plain {
    std::string text;
    std::size_t badColumn = 0;  // 0: the whole line converted
    std::string problem;
  };
  Plain toCp1251(std::string_view line) const;
  std::string describeByte(unsigned char plain) const;

  TextForm form_;
  std::string source_;
  Output& out_;
  std::size_t lineNumber_ = 0;
  std::string stored_;
};

// The whole text at once (lines split as TextLineSplitter does); for tests and small texts.
std::string encodeText(std::string_view text, TextForm form, std::string_view source = "text");

}  // namespace kardyl::mzl
