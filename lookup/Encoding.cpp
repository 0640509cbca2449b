/*
 * Shifts strings byte by byte through one shared loop, so the result is as long as the input.
 */
#include "lookup/Encoding.h"

namespace kardyl {

namespace {
template <unsigned char (*Map)(unsigned char)>
std::string mapBytes(std::string_view in) {
  std::string out(in.size(), '\0');
  for (std::size_t i = 0; i < in.size(); ++i)
    out[i] = static_cast<char>(Map(static_cast<unsigned char>(in[i])));
  return out;
}
unsigned char decodeOne(unsigned char b) {
  return decodeByte(b);
}
unsigned char encodeOne(unsigned char b) {
  return encodeByte(b);
}
}  // namespace

std::string decodeBytes(std::string_view stored) {
  return mapBytes<decodeOne>(stored);
}
// Plain 'A' (65) is stored as 70: 65 - 251 = -186, which wraps modulo 256.
std::string encodeBytes(std::string_view plain) {
  return mapBytes<encodeOne>(plain);
}

}  // namespace kardyl
