#include "colours/SchemePainting.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

namespace kardyl {

namespace {

// Backgrounds look the same in every state.
void setBackground(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, role, colour);
}

// Text of a disabled control (the settings dialog's always-disabled check box) follows the
// scheme too, but faded towards the background so that it still looks disabled: the desktop's
// grey would be unreadable on a dark scheme.
void setText(QPalette& palette, QPalette::ColorRole role, const QColor& colour,
             const QColor& background) {
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, role, colour);
  palette.setColor(QPalette::Disabled, role, disabledText(colour, background));
}

}  // namespace

QColor disabledText(const QColor& text, const QColor& background) {
  const auto halfway = [](int a, int b) { return (a + b) / 2; };
  return QColor(halfway(text.red(), background.red()), halfway(text.green(), background.green()),
                halfway(text.blue(), background.blue()));
}

void paintWindow(QWidget& window, const QColor& background, const QColor& text) {
  // Only the window's own roles are set, so children inherit them unless they set their own,
  // while edit fields and buttons keep drawing with their base, text and button roles.
  QPalette palette = window.palette();
  setBackground(palette, QPalette::Window, background);
  setText(palette, QPalette::WindowText, text, background);
  window.setPalette(palette);
  // The menu bar belongs to the desktop's frame, not to the window's client area; scroll bars,
  // like push buttons, keep the desktop's colours.
  for (QMenuBar* bar : window.findChildren<QMenuBar*>()) keepDesktopColours(*bar);
  for (QScrollBar* bar : window.findChildren<QScrollBar*>()) keepDesktopColours(*bar);
}

void keepDesktopColours(QWidget& control) {
  const QPalette desktop = QApplication::palette();
  QPalette own = control.palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    if (r == QPalette::NoRole) continue;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      own.setColor(group, r, desktop.color(group, r));
  }
  control.setPalette(own);
}

void paintWindowTextBox(QWidget& box, const QColor& background, const QColor& text) {
  QPalette palette = box.palette();
  setBackground(palette, QPalette::Base, background);
  setText(palette, QPalette::Text, text, background);
  box.setPalette(palette);
}

}  // namespace kardyl
