#pragma once
// What becomes a query: the rules the query box, a selection handed to the program and
// `mzl lookup` share, on UTF-8 text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl {

// Text from the web writes the apostrophe of "сям'я" with look-alikes the code page lacks or the
// dictionary does not use (’ ʼ ʹ ` ´): a query takes them as the apostrophe.
inline constexpr std::array<char32_t, 5> kApostropheLookAlikes = {U'\u2019', U'\u02BC', U'\u02B9',
                                                                   U'\u0060', U'\u00B4'};
bool isApostropheLookAlike(char32_t c) noexcept;
// `utf8` with every apostrophe look-alike written as the apostrophe; broken UTF-8 stays as it is.
std::string withPlainApostrophes(std::string_view utf8);

// The longest word a selection may give, in characters: a longer run is no word.
inline constexpr std::size_t kLongestSelectedWord = 255;

// What a selection on the desktop gives the query box: its first word. Words end at spaces of
// any kind and at control characters, which never reach the box; quotes, brackets and the
// punctuation a selected word often carries are left off its ends.
struct SelectedWord {
  enum class Kind { Word, None, TooLong };
  Kind kind = Kind::None;
  std::string word;  // UTF-8, only for Kind::Word
};
// Reads no further than the end of the first word (or kLongestSelectedWord characters past its
// start), however long the selection.
SelectedWord firstSelectedWord(std::string_view utf8);

}  // namespace kardyl
