#pragma once
// Splits readable text into lines: LF ends a line, and a CR right before the LF goes with it.
// Text after the last LF is one more line; a final LF does not start an empty one.
#include <functional>
#include <string>
#include <string_view>

namespace kardyl::mzl {

using LineSink = std::function<void(std::string_view line)>;

class TextLineSplitter {
 public:
  explicit TextLineSplitter(LineSink take) : take_(std::move(take)) {}
  // The next piece of the text; lines may run across pieces.
  void feed(std::string_view piece);
  // The text has ended.
  void finish();

 private:
  void emit(std::string_view line);

  LineSink take_;
  std::string carry_;  // the unfinished line
};

// Reads the file at `path` in large blocks and hands on its lines; Failure names the file.
void forEachTextLine(const std::string& path, const LineSink& take);

}  // namespace kardyl::mzl
