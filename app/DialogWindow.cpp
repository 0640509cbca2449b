/*
 * Sets a dialog's title, font and fixed size once, and asks for its title-bar buttons anew at
 * every show.
 */
#include "app/DialogWindow.h"

#include <QWindow>

#include "app/WindowFrame.h"
#include "app/WindowStyle.h"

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
  // winId() creates the native window; before that windowHandle() is null and there is nothing to
  // link.
  owner.winId();
  winId();
  windowHandle()->setTransientParent(owner.windowHandle());
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  askForTitleBarButtons(*this, TitleBarButtons::None);
}

}  // namespace kardyl
