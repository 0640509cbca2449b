#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl {

// Cleans a decoded translation line given in pieces, so that a line of any length is shown
// without holding it: the 7 leading and 4 trailing framing characters go, and so do the tag
// pairs (each "[" takes 3 characters with it, the next "[" 4, and so on in turn).
class TranslationCleaner {
 public:
  // `lineSize` is the length of the whole line.
  explicit TranslationCleaner(std::size_t lineSize) noexcept;
  // Appends to `out` what is shown of the next piece of the line.
  void feed(std::string_view piece, std::string& out);

 private:
  std::size_t at_ = 0;  // where in the line the next piece starts
  std::size_t textFrom_;
  std::size_t textTo_;
  std::size_t skip_ = 0;  // characters still to delete
  bool closing_ = false;  // the next "[" begins a closing tag
};

// The displayed form of a whole decoded translation line.
std::string cleanTranslationLine(std::string_view decoded);

}  // namespace kardyl
