#pragma once
// Why an import stopped: a complete UTF-8 message that names the file and, where it has one, the
// line or entry ("words.dsl:12: ...", "words.idx: entry 'дом': ...").
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kardyl::import {

class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where something stands in the source, for messages: a file and a line, or a file and an entry.
struct Place {
  std::string_view file;
  std::size_t line = 0;         // 0: no line
  std::string_view entry = {};  // UTF-8 head-word of the entry, if known

  std::string describe() const;
};

[[noreturn]] void fail(const Place& place, std::string_view text);

}  // namespace kardyl::import
