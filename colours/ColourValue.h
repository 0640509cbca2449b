#pragma once
// What a stored colour value stands for: a fixed red-green-blue colour, or one of the desktop's
// system colours, which follows the desktop's palette.
#include <cstdint>
#include <optional>
#include <variant>

#include "colours/SchemeFile.h"

namespace kardyl {

// The desktop colours, in the order of their system-colour indices (0 … 30).
enum class SystemColour {
  ScrollBar,
  Desktop,
  ActiveCaption,
  InactiveCaption,
  Menu,
  Window,
  WindowFrame,
  MenuText,
  WindowText,
  CaptionText,
  ActiveBorder,
  InactiveBorder,
  AppWorkspace,
  Highlight,
  HighlightText,
  ButtonFace,
  ButtonShadow,
  GrayText,
  ButtonText,
  InactiveCaptionText,
  ButtonHighlight,
  DarkShadow3D,
  Light3D,
  InfoText,
  InfoBackground,
  HotLight = 26,  // index 25 names no colour
  GradientActiveCaption,
  GradientInactiveCaption,
  MenuHighlight,
  MenuBar,
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using DecodedColour = std::variant<Rgb, SystemColour>;

// The desktop colour a system-colour index names; nothing for an index no colour has.
std::optional<SystemColour> systemColourAt(unsigned index);

// A value with the top bit set (0x800000NN) names system colour NN by its low byte; an index that
// names no colour gives black, as the desktop reports for it. Any other value is 0x??BBGGRR and
// its low three bytes are the colour.
DecodedColour decodeColour(ColourValue value);

}  // namespace kardyl
