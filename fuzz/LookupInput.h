#pragma once
// How the look-up fuzz targets read their input: byte 0 picks the direction (bit 0) and leaves
// its other bits to the target, byte 1 the query length, then the query, then the dictionary.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFile.h"
#include "tests/support/ReferenceLookup.h"

namespace kardyl::fuzzing {

struct LookupInput {
  bool fromRussian = false;
  std::string query;
  std::string stored;
  testing::ReferenceResult expected;  // what the plain line-by-line reading gives
};

// Splits the input, writes the dictionary to the scratch file and works out the expected result.
inline LookupInput readLookupInput(const std::uint8_t* data, std::size_t size,
                                   std::size_t queryLimit) {
  LookupInput in;
  in.fromRussian = (data[0] & 1) != 0;
  const std::size_t queryLength = std::min<std::size_t>(data[1] % queryLimit, size - 2);
  in.query.assign(reinterpret_cast<const char*>(data + 2), queryLength);
  in.stored.assign(reinterpret_cast<const char*>(data + 2 + queryLength), size - 2 - queryLength);
  writeScratchFile(in.stored.data(), in.stored.size());
  in.expected = in.fromRussian ? testing::referenceFromRussian(in.stored, in.query)
                               : testing::referenceFromBelarusian(in.stored, in.query);
  return in;
}

}  // namespace kardyl::fuzzing
