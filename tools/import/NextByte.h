#pragma once
// Where the next occurrence of one byte stands in a text read front to back, found once for every
// run of positions before it: searching afresh from each opening bracket of a line full of
// unclosed ones would read the rest of the line once per bracket.
#include <cstddef>
#include <string_view>

namespace kardyl::import {

class NextByte {
 public:
  NextByte(std::string_view text, char byte) : text_(text), byte_(byte), at_(text.find(byte)) {}
  // The position of the first `byte` at or after `from` (npos when there is none); `from` must
  // not decrease from one call to the next.
  std::size_t from(std::size_t from) {
    if (at_ != std::string_view::npos && at_ < from) at_ = text_.find(byte_, from);
    return at_;
  }

 private:
  std::string_view text_;
  char byte_;
  std::size_t at_;
};

}  // namespace kardyl::import
