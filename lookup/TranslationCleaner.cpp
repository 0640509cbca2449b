#include "lookup/TranslationCleaner.h"

#include <algorithm>

namespace kardyl {

namespace {
constexpr std::size_t kLeadingFrame = 7;
constexpr std::size_t kTrailingFrame = 4;
constexpr std::size_t kOpeningTag = 3;
constexpr std::size_t kClosingTag = 4;
}  // namespace

TranslationCleaner::TranslationCleaner(std::size_t lineSize) noexcept
    : textFrom_(kLeadingFrame),
      textTo_(lineSize > kLeadingFrame + kTrailingFrame ? lineSize - kTrailingFrame
                                                        : kLeadingFrame) {}

void TranslationCleaner::feed(std::string_view piece, std::string& out) {
  // The part of the piece that lies inside the framing.
  const std::size_t from = std::clamp(textFrom_, at_, at_ + piece.size()) - at_;
  const std::size_t to = std::clamp(textTo_, at_, at_ + piece.size()) - at_;
  at_ += piece.size();
  std::string_view text = piece.substr(from, to > from ? to - from : 0);
  // Text before a "[" never changes again, so one walk left to right gives the same result as
  // deleting in place.
  while (!text.empty()) {
    if (skip_ > 0) {
      const std::size_t gone = std::min(skip_, text.size());
      text.remove_prefix(gone);
      skip_ -= gone;
      continue;
    }
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
      out.append(text);
      return;
    }
    out.append(text.substr(0, open));
    text.remove_prefix(open);
    skip_ = closing_ ? kClosingTag : kOpeningTag;
    closing_ = !closing_;
  }
}

std::string cleanTranslationLine(std::string_view decoded) {
  std::string out;
  out.reserve(decoded.size());
  TranslationCleaner(decoded.size()).feed(decoded, out);
  return out;
}

}  // namespace kardyl
