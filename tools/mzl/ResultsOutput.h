#pragma once
// A results list that prints each line as it arrives instead of keeping it, so a look-up that
// lists many lines runs in constant memory.
#include <string>
#include <string_view>

#include "lookup/Sinks.h"
#include "tools/mzl/Output.h"
#include "tools/mzl/TextForm.h"

namespace kardyl::mzl {

// The line with its control bytes (0x00-0x1F, 0x7F) written as \xHH and a backslash as \\, so
// that a result stays one output line and no dictionary text reaches the terminal as a command.
// Returns `line` itself when nothing needs escaping, otherwise the escaped text in `scratch`.
inline std::string_view escapeControlBytes(std::string_view line, std::string& scratch) {
  const auto needsEscape = [](unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '\\';
  };
  std::size_t i = 0;
  while (i < line.size() && !needsEscape(static_cast<unsigned char>(line[i]))) ++i;
  if (i == line.size()) return line;
  constexpr char kHex[] = "0123456789ABCDEF";
  scratch.assign(line, 0, i);
  for (; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte == '\\') {
      scratch += "\\\\";
    } else if (needsEscape(byte)) {
      scratch += "\\x";
      scratch += kHex[byte >> 4];
      scratch += kHex[byte & 15];
    } else {
      scratch += static_cast<char>(byte);
    }
  }
  return scratch;
}

class ResultsOutput final : public ResultsList {
 public:
  ResultsOutput(Output& out, TextForm form) : out_(out), form_(form) {}

 protected:
  // Nothing has been printed when a look-up clears the list: it clears before its first line.
  void doClear() override {}
  void doAddLine(std::string_view line) override {
    writeText(out_, escapeControlBytes(line, escaped_), form_);
    out_.put('\n');
  }
  // A line given in pieces is printed as they come, never held.
  void doBeginLine() override {}
  void doAddToLine(std::string_view piece) override {
    writeText(out_, escapeControlBytes(piece, escaped_), form_);
  }
  void doEndLine() override { out_.put('\n'); }

 private:
  Output& out_;
  TextForm form_;
  std::string escaped_;
};

// The status line has no place in the tool's output.
class SilentStatus final : public StatusLine {
 public:
  void setStatus(std::string_view) override {}
};

}  // namespace kardyl::mzl
