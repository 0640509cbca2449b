#pragma once
// A label or picture that runs a handler when clicked.
#include <QLabel>
#include <functional>
#include <utility>

namespace kardyl {

class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void onClick(std::function<void()> handler) { handler_ = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A picture is drawn as it is, also while the window is disabled behind a dialog: the main
  // window keeps its look then.
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> handler_;
};

}  // namespace kardyl
