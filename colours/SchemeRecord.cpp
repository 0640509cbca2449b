/*
 * Converts between a raw scheme record and its name and colours. Fields are read and written byte
 * by byte at fixed offsets, so the result does not depend on the machine's byte order or struct
 * padding.
 */
#include "colours/SchemeRecord.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace kardyl {

namespace {

constexpr std::size_t kLengthAt = 100;
constexpr std::size_t kBackgroundAt = 104;
constexpr std::size_t kTextAt = 108;

ColourValue colourAt(const SchemeRecordBytes& record, std::size_t at) {
  std::uint32_t bits = 0;
  // The lowest byte comes first: 01 02 03 80 becomes 0x80030201, which the cast below turns into a
  // negative value.
  for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{record[at + i]} << (8 * i);
  return static_cast<ColourValue>(bits);
}

void putColour(SchemeRecordBytes& record, std::size_t at, ColourValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  // The cast keeps the low eight bits of each shift, so 0x00112233 is stored as 33 22 11 00.
  for (std::size_t i = 0; i < 4; ++i) record[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

}  // namespace

std::string schemeNameOf(const SchemeRecordBytes& record) {
  const std::size_t length = std::min<std::size_t>(record[kLengthAt], kSchemeNameBytes);
  return {reinterpret_cast<const char*>(record.data()), length};
}

SchemeColours schemeColoursOf(const SchemeRecordBytes& record) {
  return {colourAt(record, kBackgroundAt), colourAt(record, kTextAt)};
}

SchemeRecordBytes encodeSchemeRecord(const SchemeRecord& record) {
  // Checked before the copy, since a longer name would run over the length byte and the colours
  // behind it.
  if (record.name.size() > kSchemeNameBytes)
    throw std::invalid_argument("a scheme name holds at most 100 bytes");
  SchemeRecordBytes bytes{};
  std::copy(record.name.begin(), record.name.end(), bytes.begin());
  bytes[kLengthAt] = static_cast<unsigned char>(record.name.size());
  putColour(bytes, kBackgroundAt, record.colours.background);
  putColour(bytes, kTextAt, record.colours.text);
  return bytes;
}

}  // namespace kardyl
