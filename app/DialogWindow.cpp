#include "app/DialogWindow.h"

#include "app/WindowStyle.h"

namespace kardyl {

DialogWindow::DialogWindow(const QString& caption, int clientWidth, int clientHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);
  setFont(windowFont());
  setFixedSize(clientWidth, clientHeight);
  setSizeGripEnabled(false);
  centreOnScreen(*this);
}

}  // namespace kardyl
