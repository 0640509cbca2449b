/*
 * Searches one line by sliding a window over it: fill() loads each window from the file, and a
 * hit's place in the window plus the window's start gives its place in the line. Both searches
 * share the one buffer, so a pointer into it holds only until the next fill().
 */
#include "lookup/LongLine.h"

#include <algorithm>
#include <cstring>

#include "lookup/ByteSearch.h"

namespace kardyl {

std::size_t LongLine::fill(std::size_t from, std::size_t room) {
  // The window only grows, so later searches reuse it.
  if (windowBytes_ < room) {
    window_ = std::make_unique<unsigned char[]>(room);
    windowBytes_ = room;
  }
  const std::size_t want = std::min(room, line_.size - from);
  std::size_t got = 0;
  while (got < want) got += file_.readBack(line_, from + got, window_.get() + got, want - got);
  return got;
}

std::size_t LongLine::find(std::string_view needle) {
  // Windows overlap by the needle's length less one, so that every place is looked at whole.
  const std::size_t room = std::max(TextFile::kPieceBytes * 4, needle.size() * 2);
  for (std::size_t from = 0;;) {
    const std::size_t got = fill(from, room);
    const unsigned char* const begin = window_.get();
    if (const unsigned char* hit = findBytes(begin, begin + got, needle))
      return from + static_cast<std::size_t>(hit - begin);
    // Going on needs at least needle.size() bytes, so the step below is never zero.
    if (from + got >= line_.size || got < needle.size()) return npos;
    // With 10 bytes read and a needle of 3, this moves 8 on; the last 2 bytes are read again.
    from += got - (needle.size() - 1);
  }
}

std::size_t LongLine::findByte(unsigned char byte, std::size_t limit) {
  limit = std::min(limit, line_.size);
  for (std::size_t from = 0; from < limit;) {
    const std::size_t got = fill(from, std::min(TextFile::kPieceBytes * 4, limit - from));
    if (const void* hit = std::memchr(window_.get(), byte, got))
      return from +
             static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - window_.get());
    from += got;
  }
  return npos;
}

unsigned char LongLine::at(std::size_t at) {
  unsigned char byte = 0;
  file_.readBack(line_, at, &byte, 1);
  return byte;
}

}  // namespace kardyl
