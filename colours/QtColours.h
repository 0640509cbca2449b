#pragma once
// Stored colour values as Qt colours: system colours come from the desktop's palette.
#include <QColor>
#include <QPalette>

#include "colours/ColourValue.h"

namespace kardyl {

struct PaletteEntry {
  QPalette::ColorGroup group = QPalette::Active;
  QPalette::ColorRole role = QPalette::Window;
};

// Where the desktop's palette keeps the colour a system colour stands for.
PaletteEntry paletteEntryFor(SystemColour colour);

QColor toQColor(ColourValue value, const QPalette& desktop);

}  // namespace kardyl
