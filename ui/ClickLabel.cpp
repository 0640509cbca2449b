/*
 * Runs the handler on a left-button release inside the label, and paints a picture itself, leaving
 * text to QLabel.
 */
#include "ui/ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "ui/Guarded.h"

namespace kardyl {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  // Accepting the press makes Qt send the matching release here too.
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && handler_)
    runGuarded(handler_);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // In device-independent pixels: a 200-pixel-wide picture at ratio 2 takes 100.
  const QRect place = QStyle::alignedRect(layoutDirection(), alignment(),
                                          picture.deviceIndependentSize().toSize(), contentsRect());
  painter.drawPixmap(place.topLeft(), picture);
}

}  // namespace kardyl
