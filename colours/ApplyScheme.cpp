/*
 * Reads one scheme and paints it onto the given windows. Both colours are worked out once, from
 * the application palette fetched before any painting, so all windows and text boxes get the same
 * pair.
 */
#include "colours/ApplyScheme.h"

#include <QApplication>

#include "colours/QtColours.h"
#include "colours/SchemePainting.h"

namespace kardyl {

void applyScheme(SchemeFile& file, std::int32_t index, const std::vector<SchemeTarget>& windows) {
  const SchemeColours scheme = file.readScheme(index);
  const QPalette desktop = QApplication::palette();
  const QColor background = toQColor(scheme.background, desktop);
  const QColor text = toQColor(scheme.text, desktop);
  for (const SchemeTarget& target : windows) {
    paintWindow(*target.window, background, text);
    for (QWidget* box : target.textBoxes) paintWindowTextBox(*box, background, text);
  }
}

}  // namespace kardyl
