#pragma once
// A results list that prints each line as it arrives instead of keeping it, so a look-up that
// lists many lines runs in constant memory. Control bytes are escaped (files/EscapedBytes.h), so
// that a result stays one output line and no dictionary text reaches the terminal as a command.
#include <string>
#include <string_view>

#include "files/EscapedBytes.h"
#include "lookup/Sinks.h"
#include "tools/mzl/Output.h"
#include "tools/mzl/TextForm.h"

namespace kardyl::mzl {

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
