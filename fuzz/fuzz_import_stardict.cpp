// Random StarDict dictionaries through the StarDict reader: the input holds the .ifo settings
// (after the fixed first line), the .idx, the .dict and the .syn data, separated by "|||". The
// first byte chooses a dictzip .dict (bit 0), a gzip .idx (bit 1) and whether .syn exists (bit 2);
// a fifth part, when present, patches the compressed .dict (see ContainerPatch.h), and with bit 3
// the .dict is gzip without a chunk table.
#include <array>
#include <cstdint>

#include "fuzz/ContainerPatch.h"
#include "fuzz/ImportFuzzing.h"
#include "tests/tools/import/ImportFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kardyl;
  if (size < 1) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::array<std::string, 5> parts;
  for (std::string& part : parts) {
    const std::size_t split = input.find("|||");
    part = input.substr(0, split);
    input = split == std::string_view::npos ? std::string_view{} : input.substr(split + 3);
  }
  const bool dictzip = (data[0] & 1u) != 0;
  const bool gzipIndex = (data[0] & 2u) != 0;
  fuzzing::putFile("in.dict", parts[2], !dictzip);
  const std::string container =
      (data[0] & 8u) != 0 ? testing::gzip(parts[2]) : testing::dictzip(parts[2], 37);
  fuzzing::putFile("in.dict.dz", fuzzing::patched(container, parts[4]), dictzip);
  fuzzing::putFile("in.idx", parts[1], !gzipIndex);
  fuzzing::putFile("in.idx.gz", testing::gzip(parts[1]), gzipIndex);
  fuzzing::putFile("in.syn", parts[3], (data[0] & 4u) != 0);
  const std::string ifo = fuzzing::putFile("in.ifo", "StarDict's dict ifo file\n" + parts[0]);
  fuzzing::importAndCheck(import::Format::StarDict, ifo);
  return 0;
}
