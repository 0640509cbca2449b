#pragma once
// The search from Russian's whole-word test, for the stored lines the search reads and for the
// plain lines a tool writes into cards, so that what a tool expects to be found is what the
// search finds.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "files/LineRules.h"
#include "lookup/Encoding.h"

namespace kardyl {

// Bytes from 0xA1 up are letters; every other byte is a boundary.
inline constexpr unsigned char kLastBoundaryByte = 160;

// Whether a plain byte is part of a word for the search.
constexpr bool isWordByte(unsigned char plain) noexcept {
  return plain > kLastBoundaryByte;
}

// How the test reads a line's bytes: as stored in the file, or plain.
struct StoredBytes {
  static constexpr unsigned char plain(unsigned char b) noexcept { return decodeByte(b); }
  static constexpr unsigned char of(unsigned char plain) noexcept { return encodeByte(plain); }
};
struct PlainBytes {
  static constexpr unsigned char plain(unsigned char b) noexcept { return b; }
  static constexpr unsigned char of(unsigned char plain) noexcept { return plain; }
};

// A line held in memory, seen through the accessors the rule below reads a line with.
struct BytesInMemory {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  const unsigned char* data;
  std::size_t length;

  std::size_t size() const noexcept { return length; }
  unsigned char at(std::size_t at) const noexcept { return data[at]; }
  // The place of the first `byte` before `limit`, or npos.
  std::size_t findByte(unsigned char byte, std::size_t limit) const noexcept {
    const void* found = std::memchr(data, byte, limit);
    return found == nullptr
               ? npos
               : static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data);
  }
};

// The rule, on the first occurrence of the query at `hit` in `line` (in memory, or a line too
// long for memory read from the file): the bytes on either side are boundaries (or the line's
// ends), and no "(" stands before it or at it.
template <typename Bytes, typename Text>
inline bool isWholeWordAt(Text& line, std::size_t hit, std::size_t querySize) {
  if (hit > 0 && isWordByte(Bytes::plain(line.at(hit - 1)))) return false;
  const std::size_t after = hit + querySize;
  if (after < line.size() && isWordByte(Bytes::plain(line.at(after)))) return false;
  // An occurrence at or after the first "(" does not count.
  return line.findByte(Bytes::of('('), hit + 1) == Text::npos;
}

// The same on a line in memory, `hit` pointing into it.
template <typename Bytes>
inline bool isWholeWord(const unsigned char* line, std::size_t size, const unsigned char* hit,
                        std::size_t querySize) {
  BytesInMemory text{line, size};
  return isWholeWordAt<Bytes>(text, static_cast<std::size_t>(hit - line), querySize);
}

// Whether the search from Russian lists the plain line `line` for the plain query `query`. Like
// the search, it finds no query that would be stored with a line end or an end-of-data mark.
inline bool foundAsWholeWord(std::string_view line, std::string_view query) {
  constexpr char kStoredAsLineEnd = static_cast<char>(decodeByte(lines::kCarriageReturn));
  constexpr char kStoredAsEnd = static_cast<char>(decodeByte(lines::kEndOfData));
  if (query.empty() || query.find(kStoredAsLineEnd) != std::string_view::npos ||
      query.find(kStoredAsEnd) != std::string_view::npos)
    return false;
  const std::size_t at = line.find(query);
  if (at == std::string_view::npos) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  return isWholeWord<PlainBytes>(bytes, line.size(), bytes + at, query.size());
}

}  // namespace kardyl
