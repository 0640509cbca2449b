#pragma once
// Finds a fixed byte string in a block of bytes at close to memory speed: candidates are the
// places where the first, middle and last bytes of the string match, tested 16 to 64 places at
// a time.
#include <cstddef>
#include <string_view>

namespace kardyl {

// The first place in [from, to) where `needle` starts and lies wholly inside, or nullptr. Reads
// nothing outside [from, to). An empty needle is found at `from`.
const unsigned char* findBytes(const unsigned char* from, const unsigned char* to,
                               std::string_view needle) noexcept;

}  // namespace kardyl
