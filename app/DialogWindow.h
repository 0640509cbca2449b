#pragma once
// The frame the program's dialogs share: a dialog frame without title-bar buttons, a fixed client
// size, the window font, centred on the screen. A dialog closes only with its own button, so
// Escape and the window system's close command are ignored; the main window therefore never
// stays disabled behind a dialog that went away another way.
#include <QDialog>
#include <QString>

namespace kardyl {

class DialogWindow : public QDialog {
 public:
  DialogWindow(const QString& caption, int clientWidth, int clientHeight);

  void reject() override {}
};

}  // namespace kardyl
