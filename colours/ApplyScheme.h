#pragma once
// Applying a scheme of the colour-scheme file to the program's windows.
#include <cstdint>
#include <vector>

#include "colours/SchemeFile.h"

class QWidget;

namespace kardyl {

struct SchemeTarget {
  QWidget* window = nullptr;
  // Boxes that take both their background and their text colour from the window.
  std::vector<QWidget*> textBoxes;
};

// Reads scheme `index` and paints the windows in the order given, each in the scheme's
// background and text colour. A failed read throws before anything is painted.
void applyScheme(SchemeFile& file, std::int32_t index, const std::vector<SchemeTarget>& windows);

}  // namespace kardyl
