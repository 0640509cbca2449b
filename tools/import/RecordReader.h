#pragma once
// Binary records read front to back: NUL-ended words and big-endian numbers (StarDict's .idx and
// .syn files).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/import/Sources.h"

namespace kardyl::import {

class RecordReader {
 public:
  RecordReader(std::unique_ptr<ByteSource> source, std::string name)
      : pieces_(std::move(source), std::move(name)) {}

  // The next NUL-ended word; false at the very end of the data.
  bool word(std::string& out);
  // A big-endian number of `bytes` bytes (4 or 8); ImportError when the data ends first.
  std::uint64_t number(std::size_t bytes, const Place& where);

 private:
  PieceReader pieces_;
};

}  // namespace kardyl::import
