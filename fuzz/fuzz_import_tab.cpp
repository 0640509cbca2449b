// Random tab-separated word lists, UTF-8 or CP1251 (first byte odd), through the tab reader.
#include <cstdint>

#include "fuzz/ImportFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kardyl;
  if (size == 0) return 0;
  import::ImportOptions options;
  options.tabIsCp1251 = (data[0] & 1u) != 0;
  options.strict = (data[0] & 2u) != 0;
  const std::string in = fuzzing::putFile(
      "in.txt", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  fuzzing::importAndCheck(import::Format::Tab, in, options);
  return 0;
}
