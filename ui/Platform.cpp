#include "ui/Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <algorithm>

#include "tray/LiveUnderModalBox.h"
#include "tray/QtNotifyShell.h"
#include "ui/Guarded.h"
#include "ui/WindowFrame.h"

namespace kardyl {

namespace {

// A message box asks for the dialogs' frame: a title and a border, no title-bar buttons. It is
// as wide as its text needs (Qt wraps a long text), and at least wide enough that a window
// manager that draws its buttons anyway still shows the whole caption beside them.
class FramedMessageBox : public QMessageBox {
 public:
  explicit FramedMessageBox(const MessageBoxRequest& request)
      : QMessageBox(request.icon, request.caption, request.text, request.buttons, nullptr,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Room for the caption, four title-bar buttons and the frame's edges, in the desktop's
    // title font or near it.
    constexpr int kTitleBarButtons = 4 * 26 + 96;
    captionWidth_ =
        QFontMetrics(QApplication::font()).horizontalAdvance(request.caption) + kTitleBarButtons;
    comeBackWhenMinimised(*this);
    keepTrayIconsLiveUnder(*this);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    widenForCaption();
    askForTitleBarButtons(*this, TitleBarButtons::None);
  }

  // Qt fits the box to its text when it is shown and again when its layout changes; only after
  // that is it widened for the caption, with the text laid out again in the wider box.
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (isVisible()) widenForCaption();
    return handled;
  }

 private:
  void widenForCaption() {
    const int wanted =
        screen() ? std::min(captionWidth_, screen()->availableGeometry().width()) : captionWidth_;
    if (width() < wanted) {
      setFixedWidth(wanted);
      if (layout()) {
        layout()->activate();
        setFixedHeight(std::max(height(), layout()->totalHeightForWidth(wanted)));
      }
    }
  }

  int captionWidth_ = 0;
};

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request) {
  return std::make_unique<FramedMessageBox>(request);
}

QMessageBox::StandardButton QtPlatform::messageBox(const MessageBoxRequest& request) {
  const auto box = makeMessageBox(request);
  const int answer = box->exec();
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
  comeBackWhenMinimised(*dialog);
  keepTrayIconsLiveUnder(*dialog);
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

void QtPlatform::beep() {
  QApplication::beep();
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
