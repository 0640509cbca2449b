#include "lookup/DictionaryLine.h"

#include "lookup/Encoding.h"

namespace kardyl {

std::string DictionaryLine(DictionaryFile& file) { return decodeBytes(file.readRawLine().view()); }

std::string cleanTranslationLine(std::string_view decoded) {
  constexpr std::size_t kLeadingFrame = 7;
  constexpr std::size_t kTrailingFrame = 4;
  constexpr std::size_t kOpeningTag = 3;
  constexpr std::size_t kClosingTag = 4;
  if (decoded.size() <= kLeadingFrame + kTrailingFrame) return {};
  const std::string_view text =
      decoded.substr(kLeadingFrame, decoded.size() - kLeadingFrame - kTrailingFrame);

  // Each pass drops the first "[" and the two characters after it, then, if another "[" is left,
  // that one and the three characters after it. Text before a "[" never changes again, so one
  // left-to-right walk gives the same result as deleting in place.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (;;) {
    const std::size_t open = text.find('[', i);
    if (open == std::string_view::npos) break;
    out.append(text, i, open - i);
    i = std::min(text.size(), open + kOpeningTag);
    const std::size_t close = text.find('[', i);
    if (close == std::string_view::npos) break;
    out.append(text, i, close - i);
    i = std::min(text.size(), close + kClosingTag);
  }
  out.append(text, i);
  return out;
}

}  // namespace kardyl
