// Random dictionaries read into buffers large enough to hold many whole cards, through both
// searches at every vector instruction level the processor has, each compared with the plain
// line-by-line reading; and the byte scanners compared with plain scans of the same bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "files/LineEnds.h"
#include "files/Simd.h"
#include "fuzz/LookupInput.h"
#include "fuzz/ScratchFile.h"
#include "lookup/ByteSearch.h"
#include "lookup/LookupRequest.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/ReferenceLookup.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Works at the level last given to limitSimd, so the caller sets that first.
void checkScanners(const std::string& bytes, const std::string& needle) {
  // Exactly the bytes, with the read-ahead room the line scanners are allowed to read.
  const std::size_t size = bytes.size();
  // A heap block of just this size lets a memory checker such as AddressSanitizer catch reads
  // beyond the allowed room.
  const auto copy = std::make_unique<unsigned char[]>(size + kardyl::kLineEndReadAhead);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  // CRs in the room are bait: an empty line listed there would fail the final count.
  std::fill(copy.get() + size, copy.get() + size + kardyl::kLineEndReadAhead, 0x0D);
  const unsigned char* const begin = copy.get();
  const unsigned char* const end = begin + size;

  const unsigned char* expected =
      std::search(begin, end, needle.begin(), needle.end(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
  // std::search gives `end` for a miss where findBytes gives null. An empty needle matches at
  // `begin`, which equals `end` when there are no bytes, so it is left alone.
  if (expected == end && !needle.empty()) expected = nullptr;
  check(kardyl::findBytes(begin, end, needle) == expected);

  std::vector<std::uint64_t> bits(kardyl::lineEndBitWords(size));
  std::vector<std::uint32_t> empty(kardyl::emptyLineRoom(size));
  kardyl::LineEndIndex index{bits.data(), empty.data(), 0};
  kardyl::indexLineEnds(begin, end, index);
  std::size_t next = 0;
  // `at` runs up to `size` itself, and where no CR is left the answer is `size`. For "ab\rc" the
  // answers are 2, 2, 2, 4, 4.
  for (std::size_t at = 0; at <= size; ++at) {
    if (next < at) next = at;
    while (next < size && begin[next] != 0x0D) ++next;
    check(kardyl::nextLineEnd(index.crBits, size, at) == next);
  }
  std::size_t listed = 0;
  // An empty line is listed by the place of its CR, one that follows a CR or a CR LF: in
  // "a\r\n\r\n" that is 3. The test looks two bytes back, so it starts at 2, and entries below 2
  // are passed over without being compared.
  for (std::size_t at = 2; at < size; ++at) {
    const bool emptyLine = begin[at] == 0x0D && (begin[at - 1] == 0x0D ||
                                                 (begin[at - 1] == 0x0A && begin[at - 2] == 0x0D));
    while (listed < index.emptyCount && index.empty[listed] < 2) ++listed;
    if (emptyLine) check(listed < index.emptyCount && index.empty[listed++] == at);
  }
  while (listed < index.emptyCount && index.empty[listed] < 2) ++listed;
  // An entry left over here is one the plain scan did not find.
  check(listed == index.emptyCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t blocks[] = {64, 1024, 8192};
  // Bit 0 is the direction, so the bits above it pick the size: 5 searches from Russian with 8192.
  const std::size_t block = blocks[(data[0] >> 1) % 3];
  const auto in = kardyl::fuzzing::readLookupInput(data, size, 12);
  const bool fromRussian = in.fromRussian;
  const std::string& query = in.query;
  const std::string& stored = in.stored;
  const auto& expected = in.expected;
  // The limit is lifted before asking, or a lower one still in force could hide the best level.
  kardyl::limitSimd(kardyl::Simd::Avx512);
  const kardyl::Simd best = kardyl::simdLevel();
  for (const kardyl::Simd level :
       {kardyl::Simd::Portable, kardyl::Simd::Avx2, kardyl::Simd::Avx512}) {
    // The levels are listed in ascending order, so the first one too high ends the loop.
    if (static_cast<int>(level) > static_cast<int>(best)) break;
    kardyl::limitSimd(level);
    kardyl::TextFile file(block);
    file.assign(kardyl::fuzzing::scratchPath());
    file.reset();
    kardyl::testing::RecordingResults results;
    kardyl::testing::RecordingStatus status;
    const bool found = fromRussian ? kardyl::searchFromRussian(file, query, results, status)
                                   : kardyl::searchFromBelarusian(file, query, results, status);
    check(found == expected.found && results.lines == expected.lines &&
          status.history == expected.statuses);
    checkScanners(stored, query);
  }
  // The limit outlasts this call, so it is lifted again for whatever runs next.
  kardyl::limitSimd(kardyl::Simd::Avx512);
  return 0;
}
