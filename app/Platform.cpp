#include "app/Platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/Guarded.h"
#include "tray/QtNotifyShell.h"

namespace kardyl {

QMessageBox::StandardButton QtPlatform::messageBox(const MessageBoxRequest& request) {
  QMessageBox box(request.icon, request.caption, request.text, request.buttons);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

QString openDialogStartFolder(const OpenDialogRequest& request) {
  if (!request.initialDirectory.isEmpty()) return request.initialDirectory;
  // Without a starting folder the dialog opens where the starting name lies. A name without a
  // folder (the preset "d:\br.txt" is a plain file name here) lies in the working folder.
  if (!request.fileName.contains(QLatin1Char('/'))) return QDir::currentPath();
  return QFileInfo(request.fileName).absolutePath();
}

std::unique_ptr<QFileDialog> makeOpenDialog(const OpenDialogRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(nullptr, request.title,
                                              openDialogStartFolder(request), request.filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // Any name may be confirmed; whether it names a file is decided by the caller.
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  return dialog;
}

QString QtPlatform::runOpenDialog(const OpenDialogRequest& request) {
  const auto dialog = makeOpenDialog(request);
  if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
    return dialog->selectedFiles().constFirst();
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
  if (!tray_) {
    auto shell = std::make_unique<QtNotifyShell>();
    shell->setFailureHandler([](const std::exception_ptr& failure) { showException(failure); });
    tray_ = std::move(shell);
  }
  return *tray_;
}

}  // namespace kardyl
