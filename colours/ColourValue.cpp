/*
 * Turns a stored colour number into a fixed colour or a desktop one: decodeColour chooses by sign,
 * and systemColourAt vets the index.
 */
#include "colours/ColourValue.h"

namespace kardyl {

std::optional<SystemColour> systemColourAt(unsigned index) {
  if (index > static_cast<unsigned>(SystemColour::MenuBar) || index == 25) return std::nullopt;
  return static_cast<SystemColour>(index);
}

DecodedColour decodeColour(ColourValue value) {
  const auto bits = static_cast<std::uint32_t>(value);
  if (value < 0) {
    if (const auto colour = systemColourAt(bits & 0xFFu)) return *colour;
    return Rgb{};
  }
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return Rgb{static_cast<std::uint8_t>(bits & 0xFFu),
             static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
             static_cast<std::uint8_t>((bits >> 16) & 0xFFu)};
}

}  // namespace kardyl
