#pragma once
// Painting a window in a scheme's colours. The window's background and text colour reach every
// control that takes them from the window; edit boxes, combo boxes and push buttons keep their
// own, as does a control that was given its own text colour.
#include <QColor>

class QWidget;

namespace kardyl {

// The text colour of a disabled control under a scheme: halfway between text and background.
QColor disabledText(const QColor& text, const QColor& background);

// Window colour and font colour. Menu bars and scroll bars keep the desktop's colours.
void paintWindow(QWidget& window, const QColor& background, const QColor& text);

// Every colour of the control set to the desktop's, so that no window colour reaches it.
void keepDesktopColours(QWidget& control);

// A text box that takes both its background and its text colour from its window (the results box,
// the about texts).
void paintWindowTextBox(QWidget& box, const QColor& background, const QColor& text);

}  // namespace kardyl
