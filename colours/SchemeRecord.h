#pragma once
// One 112-byte record of the colour-scheme file: name bytes (0..99), the name's length (100),
// fill (101..103), background colour (104..107), text colour (108..111), little-endian.
#include <array>
#include <cstddef>
#include <string>

#include "colours/SchemeFile.h"

namespace kardyl {

inline constexpr std::size_t kSchemeNameBytes = 100;

using SchemeRecordBytes = std::array<unsigned char, kSchemeRecordBytes>;

struct SchemeRecord {
  std::string name;  // CP1251, at most kSchemeNameBytes
  SchemeColours colours;
};

// The name is the first `length` bytes. The format never stores a length above 100; such a
// record keeps all 100 name bytes rather than being refused.
std::string schemeNameOf(const SchemeRecordBytes& record);
SchemeColours schemeColoursOf(const SchemeRecordBytes& record);

// The record as the file stores it, fill and unused name bytes zero. A name longer than
// kSchemeNameBytes is refused (std::invalid_argument).
SchemeRecordBytes encodeSchemeRecord(const SchemeRecord& record);

}  // namespace kardyl
