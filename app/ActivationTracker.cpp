#include "app/ActivationTracker.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "ui/Guarded.h"
#include "ui/WindowFrame.h"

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
      // A window that is shown takes the focus: the user opened it to work in it. The request
      // goes out once the window is on the screen; the role changes at once, since not every
      // window system reports activations.
      if (window != &main_)
        focused_ = window;
      else if (focused_ != &main_)
        mainWindowShown();
      QTimer::singleShot(0, window, [this, window] { bringForward(*window); });
      break;
    case QEvent::EnabledChange:
      if (window == &main_ && main_.isEnabled()) mainWindowEnabled();
      break;
    default:
      break;
  }
  return false;
}

void ActivationTracker::bringForward(QWidget& window) {
  if (!window.isVisible()) return;
  // A modal box opened meanwhile (an error, the file-open dialog of the first activation) stays
  // in front of the window that was shown before it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
    modal->raise();
    modal->activateWindow();
    return;
  }
  if (&window == &main_ && openDialog()) {
    dialogToFront();
    return;
  }
  window.raise();
  window.activateWindow();
}

QWidget* ActivationTracker::openDialog() const {
  if (main_.isEnabled() || !focused_ || focused_ == &main_ || !focused_->isVisible())
    return nullptr;
  return focused_;
}

void ActivationTracker::dialogToFront() {
  QWidget* dialog = openDialog();
  if (!dialog) return;
  // The main window came back (from the tray, a second start, a click on it): the dialog is
  // linked to it again and stays in front with the keyboard focus.
  renewTransientFor(*dialog, main_);
  dialog->raise();
  dialog->activateWindow();
}

void ActivationTracker::mainWindowActivated() {
  // A disabled main window cannot take the focus from the dialog in front of it: the dialog
  // comes forward instead.
  if (!main_.isEnabled()) {
    QTimer::singleShot(0, &main_, [this] { dialogToFront(); });
    return;
  }
  if (focused_ == &main_) return;
  focused_ = &main_;
  runGuarded(onActivated_);
}

void ActivationTracker::mainWindowEnabled() {
  // A dialog has closed. The main window takes the focus back once the dialog's handler is done,
  // whether or not the window system reports it.
  if (focused_ == &main_) return;
  QTimer::singleShot(0, &main_, [this] { takeFocusBack(); });
}

void ActivationTracker::mainWindowShown() {
  // At start, or shown from the tray after a dialog had the focus.
  QTimer::singleShot(0, &main_, [this] { takeFocusBack(); });
}

void ActivationTracker::takeFocusBack() {
  if (!main_.isEnabled() || !main_.isVisible() || focused_ == &main_) return;
  main_.activateWindow();
  mainWindowActivated();
}

}  // namespace kardyl
