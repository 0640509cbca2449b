#pragma once
// The frame the program's dialogs share: a dialog frame without title-bar buttons, a fixed client
// size, the window font, centred on the screen the first time it shows. A dialog closes with its
// own button; the window system's close command is ignored, and Escape does only what a dialog
// chooses to make of it (closeOtherwise), so the main window never stays disabled behind a dialog
// that went away another way.
#include <QDialog>
#include <QString>

namespace kardyl {

class DialogWindow : public QDialog {
 public:
  DialogWindow(const QString& caption, int clientWidth, int clientHeight);

  // Keeps the dialog in front of `owner` and out of the taskbar, as a dialog of that window.
  void stayInFrontOf(QWidget& owner);

  void reject() final { closeOtherwise(); }

 protected:
  // Escape: nothing unless the dialog says otherwise.
  virtual void closeOtherwise() {}
  void showEvent(QShowEvent* event) override;
  // A window manager that draws a minimise button anyway (openbox does) takes the dialog and the
  // main window off the screen with it: both come straight back.
  void changeEvent(QEvent* event) override;

 private:
  void comeBack();

  QWidget* owner_ = nullptr;
};

}  // namespace kardyl
