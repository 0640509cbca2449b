#pragma once
// The program from start to end: its state, its four windows and the activation rule.
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/Program.h"

namespace kardyl {

class ActivationTracker;
class MainWindow;
class SettingsDialog;
class AboutBox;
class ColoursDialog;
class Platform;

}  // namespace kardyl

class QWidget;

namespace kardyl {

class ProgramRun {
 public:
  // Sets the application title and creates the windows: the main window, the settings dialog,
  // the about box and the colours dialog. Needs a QApplication.
  explicit ProgramRun(Platform& platform);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  Program& state() { return program_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  SettingsDialog& settingsDialog() { return *settingsDialog_; }
  AboutBox& aboutBox() { return *aboutBox_; }
  ColoursDialog& coloursDialog() { return *coloursDialog_; }
  ActivationTracker& activation() { return *activation_; }

  // Shows the main window; its activation loads the settings. A look-up the command line asked
  // for runs once the first activation is through.
  void start(const Command& command = {});
  // Another start of the program: the main window comes to the front, also from the tray, with
  // an open dialog in front of it.
  void bringToFront();
  // What another start asked for: the window to the front, and a look-up if one was asked for.
  // A box the user must answer stays in front of the main window; while any window of the
  // program but the main window is open, a look-up is refused with a beep (false).
  bool answer(const Command& command);

 private:
  void lookUp(const Command& command);
  void afterActivation();
  // Runs the look-up of the selection that waited for the focus, once the focus is here.
  void lookUpWithTheFocus();
  // The window of the program's, other than the main window, that is open; a modal box first.
  QWidget* openBox() const;

  Program program_;
  bool activated_ = false;
  std::optional<Command> pending_;
  // A look-up of the selection that waits for the window to have the focus (Wayland).
  std::optional<Command> waitingForFocus_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<SettingsDialog> settingsDialog_;
  std::unique_ptr<AboutBox> aboutBox_;
  std::unique_ptr<ColoursDialog> coloursDialog_;
  ActivationTracker* activation_ = nullptr;  // owned by the main window
};

// The program's entry: runs until the event loop ends and gives back the exit status.
int runProgram(int argc, char** argv);

}  // namespace kardyl
