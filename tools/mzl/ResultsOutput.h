#pragma once
// A results list that prints each line as it arrives instead of keeping it, so a look-up that
// lists many lines runs in constant memory.
#include <string_view>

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
    writeText(out_, line, form_);
    out_.put('\n');
  }

 private:
  Output& out_;
  TextForm form_;
};

// The status line has no place in the tool's output.
class SilentStatus final : public StatusLine {
 public:
  void setStatus(std::string_view) override {}
};

}  // namespace kardyl::mzl
