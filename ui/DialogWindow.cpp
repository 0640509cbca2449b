/*
 * Sets up the shared dialog frame and undoes minimising: a state change queues comeBack, which
 * restores the owner first, then the dialog, and activates it.
 */
#include "ui/DialogWindow.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "ui/WindowFrame.h"
#include "ui/WindowStyle.h"

namespace kardyl {

DialogWindow::DialogWindow(const QString& caption, int clientWidth, int clientHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);
  setFont(windowFont());
  setFixedSize(clientWidth, clientHeight);
  setSizeGripEnabled(false);
  centreOnFirstShow(*this);
}

void DialogWindow::stayInFrontOf(QWidget& owner) {
  owner_ = &owner;
  // winId() forces the native windows into being; until then windowHandle() may be null. The owner
  // is not owned and must outlive its use in comeBack.
  owner.winId();
  winId();
  windowHandle()->setTransientParent(owner.windowHandle());
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  askForTitleBarButtons(*this, TitleBarButtons::None);
}

void DialogWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Restoring waits until this event has been handled; the timer is dropped if the dialog is
  // destroyed first.
  if (event->type() == QEvent::WindowStateChange && isVisible() && isMinimized())
    QTimer::singleShot(0, this, [this] { comeBack(); });
}

void DialogWindow::comeBack() {
  // The state may have changed since the timer was set.
  if (!isVisible() || !isMinimized()) return;
  // The main window comes back only if it was on the screen: hidden to the tray it stays there.
  if (owner_ && owner_->isVisible() && owner_->isMinimized())
    owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

}  // namespace kardyl
