#include "tools/import/RecordReader.h"

namespace kardyl::import {

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 16;
// Head-words are short; a longer run without NUL is a broken file, not a word.
constexpr std::size_t kLongestWord = 4096;
}  // namespace

bool RecordReader::fill() {
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kBlock);
  const std::size_t got = source_->read(buffer_.data() + old, kBlock);
  buffer_.resize(old + got);
  return got > 0;
}

bool RecordReader::word(std::string& out) {
  std::size_t searchFrom = start_;
  for (;;) {
    const std::size_t end = buffer_.find('\0', searchFrom);
    if (end != std::string::npos) {
      out.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      return true;
    }
    if (buffer_.size() - start_ > kLongestWord)
      fail(Place{name_}, "a head-word without its ending NUL (not a StarDict index?)");
    const std::size_t scanned = buffer_.size() - start_;
    if (!fill()) {
      if (start_ == buffer_.size()) return false;
      fail(Place{name_}, "the file ends inside a head-word (truncated file?)");
    }
    searchFrom = scanned;
  }
}

std::uint64_t RecordReader::number(std::size_t bytes, const Place& where) {
  while (buffer_.size() - start_ < bytes)
    if (!fill()) fail(where, "the file " + name_ + " ends inside the entry (truncated file?)");
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i)
    value = (value << 8) | static_cast<unsigned char>(buffer_[start_ + i]);
  start_ += bytes;
  return value;
}

}  // namespace kardyl::import
