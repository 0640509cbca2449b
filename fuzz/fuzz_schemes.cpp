// Random colour-scheme files: every whole record gives a name, and reading a scheme either gives
// the record's colours or fails with the error its index calls for.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "colours/SchemeFile.h"
#include "files/Error.h"
#include "fuzz/ScratchFile.h"

namespace {

std::int32_t littleEndian(const std::uint8_t* p) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{p[i]} << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kardyl::fuzzing::writeScratchFile(data, size);
  const auto count = static_cast<std::int64_t>(size / kardyl::kSchemeRecordBytes);
  kardyl::SchemeFile file;
  std::vector<std::string> names;
  file.loadNames(kardyl::fuzzing::scratchPath(), [&](const std::string& n) { names.push_back(n); });
  if (static_cast<std::int64_t>(names.size()) != std::min(count, kardyl::kMaxSchemeNames))
    std::abort();
  for (const std::string& n : names)
    if (n.size() > 100) std::abort();

  // The indexes to read come from the file's own bytes, a few of them near the record count.
  std::vector<std::int32_t> indexes = {0, -1, static_cast<std::int32_t>(count)};
  for (std::size_t at = 0; at + 4 <= size && indexes.size() < 8; at += 4)
    indexes.push_back(littleEndian(data + at) % static_cast<std::int32_t>(count + 3));
  for (const std::int32_t i : indexes) {
    try {
      const kardyl::SchemeColours c = file.readScheme(i);
      if (i < 0 || i >= count) std::abort();
      const std::uint8_t* record = data + static_cast<std::size_t>(i) * kardyl::kSchemeRecordBytes;
      if (c.background != littleEndian(record + 104) || c.text != littleEndian(record + 108))
        std::abort();
    } catch (const kardyl::InOutError& e) {
      const int expected = i < 0 ? kardyl::io::kNegativeSeek : kardyl::io::kReadBeyondEnd;
      if ((i >= 0 && i < count) || e.code() != expected) std::abort();
    }
  }
  return 0;
}
