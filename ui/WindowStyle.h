#pragma once
// The look every window shares: fonts, frames, fixed client sizes, centring on the screen.
#include <QFont>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace kardyl {

// The window font: Arial, 13 pixels high, bold.
QFont windowFont();
// The font controls with a font of their own use: Arial, 13 pixels, regular.
QFont controlFont();

// Puts a control at (left, top) with the given size, in pixels of its parent's client area.
void place(QWidget& control, int left, int top, int width, int height);

// Widens a label to its whole text where the text needs more room than the layout gave it; the
// position stays, and the label is never made narrower than laid out.
void fitWidthToText(QLabel& label);

// A read-only text box with a vertical scroll bar that takes its background and text colour
// from its window, and whose selection stays visible without the focus.
void makeWindowTextBox(QPlainTextEdit& box);

// Gives the window and every control in it with colours of its own the same colours when
// disabled as when enabled: the main window takes no input while a dialog is open, but keeps its
// look. Run again after the colours change.
void sameLookWhenDisabled(QWidget& window);

// Moves a window so that it sits in the middle of its screen, never above or left of it.
void centreOnScreen(QWidget& window);

}  // namespace kardyl
