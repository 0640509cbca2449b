#pragma once
// A group frame drawn as the desktop's group boxes look: the frame's top line runs through the
// middle of the title, which interrupts it near the left edge. It draws only; the controls lying
// over it belong to its window.
#include <QGroupBox>
#include <QRect>

namespace kardyl {

class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // Where the frame's lines are drawn and where the title sits, in the frame's own coordinates.
  QRect frameRect() const;
  QRect titleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kardyl
