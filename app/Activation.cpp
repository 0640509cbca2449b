#include "app/Activation.h"

#include <QEvent>
#include <QTimer>

#include "app/Guarded.h"

namespace kardyl {

ActivationTracker::ActivationTracker(QWidget& mainWindow, std::initializer_list<QWidget*> dialogs,
                                     std::function<void()> onMainWindowActivated)
    : QObject(&mainWindow), main_(mainWindow), onActivated_(std::move(onMainWindowActivated)) {
  main_.installEventFilter(this);
  for (QWidget* dialog : dialogs) dialog->installEventFilter(this);
}

bool ActivationTracker::eventFilter(QObject* watched, QEvent* event) {
  auto* window = qobject_cast<QWidget*>(watched);
  if (!window) return false;
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (window == &main_)
        mainWindowActivated();
      else
        focused_ = window;
      break;
    case QEvent::Show:
      // A window that is shown takes the focus, as the forms library does it. The request goes
      // out once the window is on the screen.
      QTimer::singleShot(0, window, [window] {
        if (!window->isVisible()) return;
        window->raise();
        window->activateWindow();
      });
      break;
    case QEvent::EnabledChange:
      if (window == &main_ && main_.isEnabled()) mainWindowEnabled();
      break;
    default:
      break;
  }
  return false;
}

void ActivationTracker::mainWindowActivated() {
  // A disabled main window cannot take the focus from the dialog in front of it.
  if (!main_.isEnabled() || focused_ == &main_) return;
  focused_ = &main_;
  runGuarded(onActivated_);
}

void ActivationTracker::mainWindowEnabled() {
  // A dialog has closed. The main window gets the focus back once the dialog's handler is done;
  // if the window system already gave it the focus while it was disabled, that counts now.
  if (focused_ == &main_) return;
  QTimer::singleShot(0, &main_, [this] {
    if (!main_.isEnabled() || !main_.isVisible() || focused_ == &main_) return;
    if (main_.isActiveWindow())
      mainWindowActivated();
    else
      main_.activateWindow();
  });
}

}  // namespace kardyl
