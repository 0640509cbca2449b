#include "ui/ClickLabel.h"

#include <QMouseEvent>

#include "ui/Guarded.h"

namespace kardyl {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && handler_)
    runGuarded(handler_);
}

}  // namespace kardyl
