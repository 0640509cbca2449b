#pragma once
// The settings dialog: the dictionary path and four switches live in its controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "lookup/DictionaryBinding.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsState.h"
#include "ui/DialogWindow.h"
#include "ui/Platform.h"
#include "ui/WindowLinks.h"

namespace kardyl {

class SettingsDialog : public DialogWindow, public SettingsOk, public SettingsWindow {
 public:
  // `mainWindow` is disabled while the dialog is open and enabled again by OK. Browsing marks
  // whether the path names a file in `dictionary`; OK saves through `settings` with
  // `schemeIndex`, the scheme index as it is at that moment.
  SettingsDialog(Platform& platform, DictionaryBinding& dictionary, SettingsState& settings,
                 const std::int32_t& schemeIndex, QWidget& mainWindow);

  QWidget& window() override { return *this; }

  // Browse for the dictionary file (also run by the main window when the path names nothing).
  void onBrowseClick() override;
  // The path box's text changed, typed or set.
  void onPathChange();
  // OK.
  void onOkClick();
  // What the colours dialog runs to save the settings: OK that leaves the dialog as it is.
  void saveForColours() override;

  // The values the controls hold, and putting stored values into them.
  SettingsValues values() const override;
  void setValues(const SettingsValues& values) override;
  // The path box's text in the program's code page.
  std::string dictionaryPath() const override;

  QLabel* pathLabel;
  QLineEdit* pathBox;
  QPushButton* browseButton;
  QPushButton* okButton;
  QCheckBox* showSplashBox;
  QCheckBox* confirmExitBox;
  QCheckBox* appendResultsBox;
  QCheckBox* saveSettingsBox;
  // The file-open dialog's settings; its file name stays from one use to the next.
  OpenDialogRequest openDialog;

 private:
  Platform& platform_;
  DictionaryBinding& dictionary_;
  SettingsState& settings_;
  const std::int32_t& schemeIndex_;
  QWidget& mainWindow_;
};

}  // namespace kardyl
