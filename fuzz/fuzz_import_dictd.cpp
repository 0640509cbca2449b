// Random dictd databases through the dictd reader: the input is the .index text, "|||", then
// the .dict data, kept plain, or dictzip-compressed (first byte odd) in chunks the second byte
// sizes, or gzip without a chunk table (first byte & 2); a further "|||" part patches the
// compressed container (see ContainerPatch.h).
#include <cstdint>

#include "fuzz/ContainerPatch.h"
#include "fuzz/ImportFuzzing.h"
#include "tests/tools/import/ImportFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kardyl;
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = input.find("|||");
  const std::string_view index = input.substr(0, split);
  std::string_view rest =
      split == std::string_view::npos ? std::string_view{} : input.substr(split + 3);
  const std::size_t patchAt = rest.find("|||");
  const std::string_view patch =
      patchAt == std::string_view::npos ? std::string_view{} : rest.substr(patchAt + 3);
  const std::string dict(rest.substr(0, patchAt));
  const bool dictzip = (data[0] & 1u) != 0;
  const bool gzip = (data[0] & 2u) != 0;
  fuzzing::putFile("in.dict", dict, !dictzip && !gzip);
  fuzzing::putFile(
      "in.dict.dz",
      fuzzing::patched(dictzip ? testing::dictzip(dict, 1 + data[1] % 64u) : testing::gzip(dict),
                       patch),
      dictzip || gzip);
  fuzzing::importAndCheck(import::Format::Dictd, fuzzing::putFile("in.index", index));
  return 0;
}
