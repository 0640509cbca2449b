#pragma once
// The main window: the query box, the results box, the direction switch and the menu from which
// every other window is opened.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/ResultsBox.h"
#include "tray/TaskIcon.h"
#include "ui/ClickLabel.h"
#include "ui/GroupFrame.h"

namespace kardyl {

class SettingsWindow;
class AboutWindow;
class ColoursWindow;

class TForm1 : public QMainWindow {
 public:
  explicit TForm1(Program& program);
  // The dialogs the menu opens, made after the main window.
  void attachDialogs(SettingsWindow& settings, AboutWindow& about, ColoursWindow& colours);

  // The query box's key handler: Enter (13) runs the look-up.
  void Edit1KeyPress(char key);
  // Shows or hides the main window ("Схаваць", and the tray icon's click).
  void TaskIcon1Click();
  // Shows the window, also when hidden or minimised, and brings it to the front.
  void showAtFront();
  // A look-up asked for from outside the window (kardyl --lookup, --selection): `text` goes into
  // the query box as if typed, the direction is set when given, and the look-up runs as Enter
  // runs it. Nothing is looked up while a dialog is open.
  void lookUpFromOutside(QString text, CommandDirection direction);
  // The same with the text selected on the desktop: its first word is looked up. A selection
  // without a word, or with a first word longer than any word, changes nothing and says so.
  void lookUpSelection(const QString& selection, CommandDirection direction);
  // Copies the results box's selection to the clipboard.
  void Button1Click();
  // Menu: exit, the maker's web site, the settings dialog, the colours dialog, the about box.
  void N3Click();
  void N5Click();
  void N8Click();
  void N2Click();
  void N6Click();
  void N7Click();
  // Runs when the main window becomes the program's focused window.
  void FormActivate();

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Image3;
  QPlainTextEdit* Label3;
  GroupFrame* RadioGroup1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  ClickLabel* Image2;
  ClickLabel* Image1;
  ClickLabel* Label5;
  QLabel* Label4;
  // The tray icon; a click on it runs TaskIcon1Click.
  TTaskIcon TaskIcon1;

  QMenu* N1;
  QAction* N3;
  QMenu* N8;
  QAction* N4;
  QAction* N2;
  QMenu* Help1;
  QAction* N5;
  QAction* N9;
  QAction* N6;
  QAction* N7;

 protected:
  // The window's close button ends the program without asking.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls(QWidget& client);
  void buildMenu();
  void buildTrayIcon();
  // The activation's settings step: options.ini into the settings dialog and the scheme index.
  void readSettings();
  // The query box refused typed or pasted text the code page cannot hold.
  void refusedInput();
  // A tip under the query box.
  void tipAtQueryBox(const QString& text);
  // Opens the about box under `caption` (CP1251) showing one of its two texts.
  void openAboutBox(const char* caption, QWidget& text);

  Program& program_;
  SettingsWindow* settings_ = nullptr;
  AboutWindow* about_ = nullptr;
  ColoursWindow* colours_ = nullptr;
  ResultsBox results_;
  StatusLabel status_;
  // Minimised for want of a tray icon. Wayland never says whether a window is minimised, and
  // Qt forgets it at the next word from the compositor.
  bool minimisedWithoutTray_ = false;
};

}  // namespace kardyl
