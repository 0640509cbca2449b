#include "tray/LiveUnderModalBox.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace kardyl {

namespace {

// The widget Qt draws a notification-area icon in, where the desktop embeds icons (X11).
constexpr char kTrayIconWidget[] = "QSystemTrayIconSys";

// Qt leaves a window that is a transient child of the modal box unblocked: the icons are made
// the box's children while it is shown, and given back when it hides.
class TrayLink : public QObject {
 public:
  explicit TrayLink(QWidget& box) : QObject(&box), box_(box) { box.installEventFilter(this); }
  ~TrayLink() override { unlink(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &box_) return false;
    if (event->type() == QEvent::Show)
      link();
    else if (event->type() == QEvent::Hide)
      unlink();
    return false;
  }

 private:
  void link() {
    unlink();
    QWindow* box = box_.windowHandle();
    if (!box) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      QWindow* icon = widget->windowHandle();
      if (widget->objectName() != QLatin1String(kTrayIconWidget) || !icon ||
          icon->transientParent())
        continue;
      icon->setTransientParent(box);
      linked_.push_back(icon);
    }
  }

  void unlink() {
    for (const QPointer<QWindow>& icon : linked_)
      if (icon) icon->setTransientParent(nullptr);
    linked_.clear();
  }

  QWidget& box_;
  std::vector<QPointer<QWindow>> linked_;
};

}  // namespace

void keepTrayIconsLiveUnder(QWidget& box) {
  new TrayLink(box);
}

}  // namespace kardyl
