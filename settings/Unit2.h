#pragma once
// The settings dialog: the dictionary path and four switches live in its controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogWindow.h"
#include "app/Platform.h"
#include "app/Program.h"
#include "app/WindowLinks.h"
#include "settings/SettingsFile.h"

namespace kardyl {

class TForm2 : public DialogWindow, public SettingsOk {
 public:
  // `mainWindow` is disabled while the dialog is open and enabled again by OK.
  TForm2(Program& program, QWidget& mainWindow);

  // Browse for the dictionary file (also run by the main window when the path names nothing).
  void Button3Click();
  // The path box's text changed, typed or set.
  void Edit1Change();
  // OK; the colours dialog runs it too, to save the settings.
  void Button1Click() override;

  // The values the controls hold, and putting stored values into them.
  SettingsValues values() const;
  void setValues(const SettingsValues& values);
  // The path box's text in the program's code page.
  std::string dictionaryPath() const;

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button3;
  QPushButton* Button1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  // The file-open dialog's settings; its file name stays from one use to the next.
  OpenDialogRequest OpenDialog1;

 private:
  Program& program_;
  QWidget& mainWindow_;
};

}  // namespace kardyl
