#pragma once
// Decides when the main window's activation handler runs: when the main window becomes the
// program's focused window while another of the program's windows, or none, had that role.
// Coming back from another program, from a message box or from the file-open dialog does not
// count, and neither does showing the main window again after hiding it.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace kardyl {

class ActivationTracker : public QObject {
 public:
  ActivationTracker(QWidget& mainWindow, std::initializer_list<QWidget*> dialogs,
                    std::function<void()> onMainWindowActivated);

  // Brings the dialog that is open in front of the disabled main window forward, linked to the
  // main window again, with the keyboard focus. Nothing when no dialog is open.
  void dialogToFront();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void mainWindowActivated();
  void mainWindowEnabled();
  void mainWindowShown();
  void takeFocusBack();
  // Raises and activates a window just shown, or what must stay in front of it.
  void bringForward(QWidget& window);
  // The dialog that is open in front of the disabled main window, if any.
  QWidget* openDialog() const;

  QWidget& main_;
  QPointer<QWidget> focused_;
  std::function<void()> onActivated_;
};

}  // namespace kardyl
