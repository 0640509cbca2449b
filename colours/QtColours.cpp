/*
 * Turns a stored colour value into a QColor ready for painting. toQColor decodes the value first:
 * a plain colour is built from its three components, while a system colour goes through
 * paletteEntryFor to a palette group and role, which are then looked up in the palette the caller
 * passes. Nothing is kept between calls, so a system colour follows whatever palette is given each
 * time.
 */
#include "colours/QtColours.h"

namespace kardyl {

// Several system colours share an entry: ActiveCaption, Highlight, MenuHighlight and
// GradientActiveCaption all give Active/Highlight. The mapping therefore cannot be turned back
// from an entry to one system colour.
PaletteEntry paletteEntryFor(SystemColour colour) {
  using P = QPalette;
  switch (colour) {
    case SystemColour::ScrollBar:
      return {P::Active, P::Midlight};
    case SystemColour::Desktop:
      return {P::Active, P::Dark};
    case SystemColour::ActiveCaption:
      return {P::Active, P::Highlight};
    // An inactive caption or border uses the same role as its active counterpart and differs only
    // in the colour group.
    case SystemColour::InactiveCaption:
      return {P::Inactive, P::Highlight};
    case SystemColour::Menu:
      return {P::Active, P::Window};
    case SystemColour::Window:
      return {P::Active, P::Base};
    case SystemColour::WindowFrame:
      return {P::Active, P::Shadow};
    case SystemColour::MenuText:
      return {P::Active, P::WindowText};
    case SystemColour::WindowText:
      return {P::Active, P::Text};
    case SystemColour::CaptionText:
      return {P::Active, P::HighlightedText};
    case SystemColour::ActiveBorder:
      return {P::Active, P::Button};
    case SystemColour::InactiveBorder:
      return {P::Inactive, P::Button};
    case SystemColour::AppWorkspace:
      return {P::Active, P::Mid};
    case SystemColour::Highlight:
      return {P::Active, P::Highlight};
    case SystemColour::HighlightText:
      return {P::Active, P::HighlightedText};
    case SystemColour::ButtonFace:
      return {P::Active, P::Button};
    case SystemColour::ButtonShadow:
      return {P::Active, P::Dark};
    case SystemColour::GrayText:
      return {P::Disabled, P::Text};
    case SystemColour::ButtonText:
      return {P::Active, P::ButtonText};
    case SystemColour::InactiveCaptionText:
      return {P::Inactive, P::HighlightedText};
    case SystemColour::ButtonHighlight:
      return {P::Active, P::Light};
    case SystemColour::DarkShadow3D:
      return {P::Active, P::Shadow};
    case SystemColour::Light3D:
      return {P::Active, P::Midlight};
    case SystemColour::InfoText:
      return {P::Active, P::ToolTipText};
    case SystemColour::InfoBackground:
      return {P::Active, P::ToolTipBase};
    case SystemColour::HotLight:
      return {P::Active, P::Link};
    case SystemColour::GradientActiveCaption:
      return {P::Active, P::Highlight};
    case SystemColour::GradientInactiveCaption:
      return {P::Inactive, P::Highlight};
    case SystemColour::MenuHighlight:
      return {P::Active, P::Highlight};
    case SystemColour::MenuBar:
      return {P::Active, P::Window};
  }
  // A value that matches no case gets the defaults of PaletteEntry, the active window background.
  return {};
}

QColor toQColor(ColourValue value, const QPalette& desktop) {
  const DecodedColour decoded = decodeColour(value);
  // get_if gives null when the decoded colour is not a system colour. The std::get further down
  // throws unless it is then an Rgb, so a third kind of colour would need its own branch here.
  if (const auto* system = std::get_if<SystemColour>(&decoded)) {
    const PaletteEntry entry = paletteEntryFor(*system);
    return desktop.color(entry.group, entry.role);
  }
  const Rgb rgb = std::get<Rgb>(decoded);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace kardyl
