/*
 * Keeps in memory what a look-up shows, so that a test can compare it afterwards: clearing empties
 * the result lines, while the statuses only accumulate.
 */
#pragma once
#include <string>
#include <vector>

#include "lookup/Sinks.h"

namespace kardyl::testing {

class RecordingResults : public ResultsList {
 public:
  std::vector<std::string> lines;

 protected:
  void doClear() override { lines.clear(); }
  void doAddLine(std::string_view line) override { lines.emplace_back(line); }
};

class RecordingStatus : public StatusLine {
 public:
  std::vector<std::string> history;
  void setStatus(std::string_view text) override { history.emplace_back(text); }
};

}  // namespace kardyl::testing
