#include "colours/SchemePainting.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

namespace kardyl {

namespace {

// Backgrounds look the same in every state; text of a disabled control stays greyed, as the
// desktop draws it (the settings dialog's always-disabled check box).
void setBackground(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, role, colour);
}

void setText(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, role, colour);
}

}  // namespace

void paintWindow(QWidget& window, const QColor& background, const QColor& text) {
  // Only the window's own roles are set, so children inherit them unless they set their own,
  // while edit fields and buttons keep drawing with their base, text and button roles.
  QPalette palette = window.palette();
  setBackground(palette, QPalette::Window, background);
  setText(palette, QPalette::WindowText, text);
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
  setText(palette, QPalette::Text, text);
  box.setPalette(palette);
}

}  // namespace kardyl
