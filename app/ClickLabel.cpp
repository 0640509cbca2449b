/*
 * Runs the label's handler, when one is set, for a left-button release that ends inside the label.
 */
#include "app/ClickLabel.h"

#include <QMouseEvent>

#include "app/Guarded.h"

namespace kardyl {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && handler_)
    runGuarded(handler_);
}

}  // namespace kardyl
