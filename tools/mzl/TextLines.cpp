#include "tools/mzl/TextLines.h"

#include <memory>

#include "files/OpenForReading.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

void TextLineSplitter::emit(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  take_(line);
}

void TextLineSplitter::feed(std::string_view piece) {
  for (;;) {
    const std::size_t lf = piece.find('\n');
    if (lf == std::string_view::npos) break;
    if (carry_.empty()) {
      emit(piece.substr(0, lf));
    } else {
      carry_.append(piece, 0, lf);
      emit(carry_);
      carry_.clear();
    }
    piece.remove_prefix(lf + 1);
  }
  carry_.append(piece);
}

void TextLineSplitter::finish() {
  if (carry_.empty()) return;
  // Only a CR before an LF belongs to a line end; one at the very end stays in the line.
  take_(carry_);
  carry_.clear();
}

void forEachTextLine(const std::string& path, const LineSink& take) {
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
