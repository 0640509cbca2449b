#pragma once
// Lets a fuzz input reshape a compressed container built from its data: a valid dictzip or gzip
// file would otherwise never show the reader a lying chunk table, a header field that runs on,
// or sizes that do not add up.
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl::fuzzing {

// Applies `patch`, read as records of three bytes (a little-endian position, taken modulo the
// container's size, and the byte to put there), to `container`.
inline std::string patched(std::string container, std::string_view patch) {
  if (container.empty()) return container;
  for (std::size_t i = 0; i + 3 <= patch.size(); i += 3) {
    const std::size_t position =
        (static_cast<unsigned char>(patch[i]) |
         (static_cast<std::size_t>(static_cast<unsigned char>(patch[i + 1])) << 8)) %
        container.size();
    container[position] = patch[i + 2];
  }
  return container;
}

}  // namespace kardyl::fuzzing
