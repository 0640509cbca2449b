#pragma once
// What the program asks of the desktop outside its own windows: message boxes, the file-open
// dialog, opening a web address, the clipboard, the notification area and ending the program. Tests
// put a scripted stand-in in its place so that no modal window ever waits for a person.
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <memory>

#include "tray/NotifyShell.h"

namespace kardyl {

struct MessageBoxRequest {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// The program's message box for `request`, not yet run.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request);

// The file-open dialog's settings; `fileName` is the name it starts with.
struct OpenDialogRequest {
  QString title;
  QString filter;
  QString initialDirectory;
  QString fileName;
};

// Where the file-open dialog starts: the request's folder, else the folder of the name it starts
// with, the working folder for a name without one.
QString openDialogStartFolder(const OpenDialogRequest& request);
// The desktop's file-open dialog set up for `request`, not yet run.
std::unique_ptr<QFileDialog> makeOpenDialog(const OpenDialogRequest& request);

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box with no owner window; the button that closed it.
  virtual QMessageBox::StandardButton messageBox(const MessageBoxRequest& request) = 0;
  // Runs the dialog; the file name it holds afterwards (the starting name when cancelled).
  virtual QString runOpenDialog(const OpenDialogRequest& request) = 0;
  virtual void openUrl(const QUrl& address) = 0;
  virtual void setClipboardText(const QString& text) = 0;
  // The desktop's warning sound.
  virtual void beep() = 0;
  // Ends the program once control is back in the event loop.
  virtual void terminate() = 0;
  // Where the tray icon lives. Outlives the program's windows.
  virtual NotifyShell& notificationArea() = 0;
};

// The desktop's own message boxes, file dialog, browser, clipboard and notification area.
class QtPlatform : public Platform {
 public:
  QMessageBox::StandardButton messageBox(const MessageBoxRequest& request) override;
  QString runOpenDialog(const OpenDialogRequest& request) override;
  void openUrl(const QUrl& address) override;
  void setClipboardText(const QString& text) override;
  void beep() override;
  void terminate() override;
  NotifyShell& notificationArea() override;

 private:
  std::unique_ptr<NotifyShell> tray_;
};

}  // namespace kardyl
