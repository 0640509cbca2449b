// Random dictionaries and queries through both searches, each compared with the plain
// line-by-line reading, with a tiny buffer so that lines cross refills and some lines are long,
// and with the file cut into ranges searched at once near a place the input picks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/Error.h"
#include "fuzz/LookupInput.h"
#include "fuzz/ScratchFile.h"
#include "lookup/LookupRequest.h"
#include "lookup/RangePlan.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/ReferenceLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto in = kardyl::fuzzing::readLookupInput(data, size, 8);
  const bool fromRussian = in.fromRussian;
  const std::string& query = in.query;
  const auto& expected = in.expected;
  // Buffers of 1 to 16 bytes make nearly every line a long one, read back from the file.
  kardyl::TextFile file(1 + (data[0] >> 4));
  file.assign(kardyl::fuzzing::scratchPath());
  file.reset();
  // The last byte picks the place, and whether a later range has room for one line only.
  const std::uint8_t cut = data[size - 1];
  const kardyl::RangeRoom room =
      cut & 1 ? kardyl::RangeRoom{64, 1} : kardyl::RangeRoom{std::size_t{1} << 20, 100'000};
  const auto ranges = kardyl::RangePolicy::cutNear({file.fileSize() * cut / 256}, room);
  kardyl::testing::RecordingResults results;
  kardyl::testing::RecordingStatus status;
  const bool found = fromRussian
                         ? kardyl::searchFromRussian(file, query, results, status, ranges)
                         : kardyl::searchFromBelarusian(file, query, results, status, ranges);
  if (found != expected.found || results.lines != expected.lines ||
      status.history != expected.statuses)
    std::abort();
  return 0;
}
