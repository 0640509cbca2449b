#pragma once
// Painting a window in a scheme's colours. The window's background and text colour reach every
// control that takes them from the window; edit boxes, combo boxes and push buttons keep their
// own, as does a control that was given its own text colour.
#include <QColor>

class QWidget;

namespace kardyl {

// Window colour and font colour. A menu bar keeps the desktop's colours.
void paintWindow(QWidget& window, const QColor& background, const QColor& text);

// A text box that takes both its background and its text colour from its window (the results box,
// the about texts).
void paintWindowTextBox(QWidget& box, const QColor& background, const QColor& text);

}  // namespace kardyl
