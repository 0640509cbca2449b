#pragma once
// Strict UTF-8 checks for text given to the tool.
#include <cstddef>
#include <string_view>

namespace kardyl::mzl {

// Offset of the first byte that does not begin a well-formed UTF-8 sequence (overlong forms,
// surrogates and values past U+10FFFF count as broken), or npos when the text is well-formed.
std::size_t findBrokenUtf8(std::string_view text);

// The number of characters in well-formed UTF-8 text.
std::size_t countCharacters(std::string_view text);

}  // namespace kardyl::mzl
