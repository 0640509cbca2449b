/*
 * Sets fonts, geometry and palettes on the widgets it is handed. It keeps no state of its own; the
 * one value remembered between calls is a label's first width, stored on the label itself. The
 * palette functions copy the colours as they stand at the call, so later colour changes are not
 * followed.
 */
#include "ui/WindowStyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kardyl {

namespace {
QFont arial13(bool bold) {
  QFont font(QStringLiteral("Arial"));
  // Sized in pixels, not points, so the text keeps step with the pixel positions given to place
  // whatever the screen's resolution.
  font.setPixelSize(13);
  font.setBold(bold);
  return font;
}
}  // namespace

QFont windowFont() {
  return arial13(true);
}
QFont controlFont() {
  return arial13(false);
}

void place(QWidget& control, int left, int top, int width, int height) {
  control.setGeometry(left, top, width, height);
}

void fitWidthToText(QLabel& label) {
  // The width the label was laid out with, kept from the first fitting on.
  static constexpr char kLaidOut[] = "kardylLaidOutWidth";
  if (!label.property(kLaidOut).isValid()) label.setProperty(kLaidOut, label.width());
  const int laidOut = label.property(kLaidOut).toInt();
  // A label laid out 100 wide grows to 140 for a text that needs 140, and returns to 100, not
  // less, for one that needs 60.
  label.resize(std::max(laidOut, label.sizeHint().width()), label.height());
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window.frameGeometry().size();
  // A 400-wide frame on a 1920-wide screen gets 760; a 2000-wide one would get -40 and is held at
  // 0. The screen's own origin is added below, so a second screen starting at 1920 gives 2680.
  const int left = std::max(0, (area.width() - size.width()) / 2);
  const int top = std::max(0, (area.height() - size.height()) / 2);
  window.move(area.left() + left, area.top() + top);
}

namespace {
void copyActiveToDisabled(QWidget& widget) {
  QPalette palette = widget.palette();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    // NoRole lies within the counted range but stands for no colour.
    if (r == QPalette::NoRole) continue;
    palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
  }
  widget.setPalette(palette);
}
}  // namespace

void sameLookWhenDisabled(QWidget& window) {
  copyActiveToDisabled(window);
  // Controls with colours of their own do not take the window's disabled ones.
  for (QWidget* control : window.findChildren<QWidget*>())
    if (control->testAttribute(Qt::WA_SetPalette)) copyActiveToDisabled(*control);
}

void makeWindowTextBox(QPlainTextEdit& box) {
  box.setReadOnly(true);
  box.setUndoRedoEnabled(false);
  // Must follow setReadOnly, which replaces the interaction flags and would drop selection by
  // keyboard.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = box.palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    palette.setColor(group, QPalette::Text, palette.color(group, QPalette::WindowText));
  }
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  // This also marks the box as having its own palette, so sameLookWhenDisabled, run on its window
  // afterwards, fills in the disabled colours left untouched here.
  box.setPalette(palette);
}

}  // namespace kardyl
