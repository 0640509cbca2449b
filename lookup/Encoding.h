#pragma once
// Dictionary lines are stored shifted: stored = plain - K, plain = stored + K (mod 256). Line ends
// are stored plain. K = 251 keeps every letter, digit and punctuation mark away from the three
// stored bytes that have a meaning of their own: CR (plain 0x08), LF (plain 0x05) and 0x1A
// (plain 0x15) can only come from control characters that dictionary text never holds.
#include <string>
#include <string_view>

namespace kardyl {

inline constexpr unsigned char kByteAddend = 251;

constexpr unsigned char decodeByte(unsigned char stored) noexcept {
  return static_cast<unsigned char>(stored + kByteAddend);
}
constexpr unsigned char encodeByte(unsigned char plain) noexcept {
  return static_cast<unsigned char>(plain - kByteAddend);
}

std::string decodeBytes(std::string_view stored);
std::string encodeBytes(std::string_view plain);

}  // namespace kardyl
