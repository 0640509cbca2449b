#include "app/Platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>

#include "tray/QtNotifyShell.h"

namespace kardyl {

QMessageBox::StandardButton QtPlatform::messageBox(const MessageBoxRequest& request) {
  QMessageBox box(request.icon, request.caption, request.text, request.buttons);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

QString QtPlatform::runOpenDialog(const OpenDialogRequest& request) {
  // Without a starting folder the dialog opens where the starting name lies.
  const QString start =
      request.initialDirectory.isEmpty() ? request.fileName : request.initialDirectory;
  QFileDialog dialog(nullptr, request.title, start, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be confirmed; whether it names a file is decided by the caller.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    return dialog.selectedFiles().constFirst();
  return request.fileName;
}

void QtPlatform::openUrl(const QUrl& address) {
  QDesktopServices::openUrl(address);
}

void QtPlatform::setClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

void QtPlatform::terminate() {
  QCoreApplication::exit(0);
}

NotifyShell& QtPlatform::notificationArea() {
  // Made on first use, once the application object exists.
  if (!tray_) tray_ = std::make_unique<QtNotifyShell>();
  return *tray_;
}

}  // namespace kardyl
