#include "tools/mzl/TextLines.h"

#include <memory>

#include "files/OpenForReading.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

void TextLineSplitter::feed(std::string_view piece) {
  if (piece.empty()) return;
  if (crHeld_) {
    crHeld_ = false;
    // A CR that turns out not to end the line is part of it.
    if (piece.front() != '\n') take_("\r", false);
  }
  for (;;) {
    const std::size_t lf = piece.find('\n');
    if (lf == std::string_view::npos) break;
    std::string_view line = piece.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take_(line, true);
    lineOpen_ = false;
    piece.remove_prefix(lf + 1);
  }
  if (piece.empty()) return;
  if (piece.back() == '\r') {
    crHeld_ = true;
    piece.remove_suffix(1);
  }
  take_(piece, false);
  lineOpen_ = true;
}

void TextLineSplitter::finish() {
  // Only a CR before an LF belongs to a line end; one at the very end stays in the line.
  if (crHeld_) take_("\r", false);
  if (crHeld_ || lineOpen_) take_({}, true);
  crHeld_ = lineOpen_ = false;
}

void forEachTextLine(const std::string& path, const LinePieceSink& take) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const auto block = std::make_unique<char[]>(kBlock);
  TextLineSplitter splitter(take);
  try {
    ReadingFile file(path);
    while (const std::size_t got = file.read(block.get(), kBlock))
      splitter.feed(std::string_view(block.get(), got));
  } catch (const InOutError& e) {
    throw fileFailure(path, e);
  }
  splitter.finish();
}

}  // namespace kardyl::mzl
