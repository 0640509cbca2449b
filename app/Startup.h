#pragma once
// The program from start to end: its state, its four windows and the activation rule.
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/Program.h"

namespace kardyl {

class ActivationTracker;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class Platform;

}  // namespace kardyl

class QWidget;

namespace kardyl {

class ProgramRun {
 public:
  // Sets the application title and creates the windows: Form1 (the main window), Form2, Form3,
  // Form4. Needs a QApplication.
  explicit ProgramRun(Platform& platform);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  Program& state() { return program_; }
  TForm1& form1() { return *form1_; }
  TForm2& form2() { return *form2_; }
  TForm3& form3() { return *form3_; }
  TForm4& form4() { return *form4_; }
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
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<TForm4> form4_;
  ActivationTracker* activation_ = nullptr;  // owned by the main window
};

// The program's entry: runs until the event loop ends and gives back the exit status.
int runProgram(int argc, char** argv);

}  // namespace kardyl
