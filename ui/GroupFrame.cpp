#include "ui/GroupFrame.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QPainter>

namespace kardyl {

namespace {
constexpr int kTitleLeft = 8;
constexpr int kTitlePadding = 2;
}  // namespace

QRect GroupFrame::titleRect() const {
  const QFontMetrics metrics(font());
  return {kTitleLeft, 0, metrics.horizontalAdvance(title()) + 2 * kTitlePadding, metrics.height()};
}

QRect GroupFrame::frameRect() const {
  return rect().adjusted(0, titleRect().center().y(), 0, 0);
}

void GroupFrame::paintEvent(QPaintEvent*) {
  // Drawn here rather than by the style, which puts a titled group's frame below the title.
  QPainter painter(this);
  qDrawShadeRect(&painter, frameRect(), palette(), true, 1);
  // The title interrupts the top line.
  const QRect title = titleRect();
  painter.fillRect(title, palette().brush(backgroundRole()));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, this->title());
}

}  // namespace kardyl
