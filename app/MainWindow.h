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

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Program& program);
  // The dialogs the menu opens, made after the main window.
  void attachDialogs(SettingsWindow& settings, AboutWindow& about, ColoursWindow& colours);

  // The query box's key handler: Enter (13) runs the look-up.
  void onQueryKeyPress(char key);
  // Shows or hides the main window ("Схаваць", and the tray icon's click).
  void onTrayIconClick();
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
  void onCopyClick();
  // Menu: exit, the maker's web site, the settings dialog, the colours dialog, the about box.
  void onExitChosen();
  void onSiteChosen();
  void onSettingsChosen();
  void onColoursChosen();
  void onAboutMakerChosen();
  void onAboutProgramChosen();
  // Runs when the main window becomes the program's focused window.
  void onActivate();

  QLabel* queryLabel;
  QLineEdit* queryBox;
  QLabel* statusLabel;
  QPushButton* copyButton;
  QPushButton* hideButton;
  QPlainTextEdit* resultsBox;
  GroupFrame* directionGroup;
  QRadioButton* fromBelarusian;
  QRadioButton* fromRussian;
  ClickLabel* ornament;
  ClickLabel* ornamentCover;
  ClickLabel* makerLabel;
  QLabel* creditLine;
  // The tray icon; a click on it runs onTrayIconClick.
  TaskIcon trayIcon;

  QMenu* fileMenu;
  QAction* exitAction;
  QMenu* optionsMenu;
  QAction* settingsAction;
  QAction* coloursAction;
  QMenu* helpMenu;
  QAction* siteAction;
  QAction* helpSeparator;
  QAction* aboutMakerAction;
  QAction* aboutProgramAction;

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
