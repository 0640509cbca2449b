/*
 * Paints a group box by hand, with the frame and the title both placed from the title's measured
 * size.
 */
#include "app/GroupFrame.h"

#include <QFontMetrics>
#include <QStyleOptionFrame>
#include <QStylePainter>

namespace kardyl {

namespace {
constexpr int kTitleLeft = 8;
constexpr int kTitlePadding = 2;
}  // namespace

QRect GroupFrame::titleRect() const {
  // A title 40 pixels wide gets 2 + 40 + 2 = 44, starting at x = 8.
  const QFontMetrics metrics(font());
  return {kTitleLeft, 0, metrics.horizontalAdvance(title()) + 2 * kTitlePadding, metrics.height()};
}

QRect GroupFrame::frameRect() const {
  // The top line runs through the middle of the title: at a height of 16 it lies at y = 7.
  return rect().adjusted(0, titleRect().center().y(), 0, 0);
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = frameRect();
  frame.lineWidth = 1;
  frame.midLineWidth = 0;
  painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
  // The title interrupts the top line.
  const QRect title = titleRect();
  // Must come after the frame and before the text, as it wipes out the line behind the title.
  painter.fillRect(title, palette().brush(backgroundRole()));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, this->title());
}

}  // namespace kardyl
