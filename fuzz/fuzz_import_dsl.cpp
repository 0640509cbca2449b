// Random DSL sources, plain or gzip-compressed (first byte odd), through the DSL reader.
#include <cstdint>

#include "fuzz/ImportFuzzing.h"
#include "tests/tools/import/ImportFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kardyl;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool packed = (data[0] & 1u) != 0;
  const std::string in = fuzzing::putFile("in.dsl", packed ? testing::gzip(text) : text);
  fuzzing::importAndCheck(import::Format::Dsl, in);
  return 0;
}
