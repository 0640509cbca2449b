#pragma once
// The about box: one of two fixed texts, about the maker or about the program.
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/DialogWindow.h"
#include "ui/WindowLinks.h"

namespace kardyl {

class AboutBox : public DialogWindow, public AboutWindow {
 public:
  // `mainWindow` is disabled while the box is open and enabled again by "Ok".
  explicit AboutBox(QWidget& mainWindow);

  QWidget& window() override { return *this; }
  QWidget& makerText() override { return *makerTextBox; }
  QWidget& programText() override { return *programTextBox; }

  // "Ok": closes the box and hides whichever text it showed.
  void onOkClick();

  QPlainTextEdit* makerTextBox;    // about the maker
  QPlainTextEdit* programTextBox;  // about the program and its dictionary
  QPushButton* okButton;

 protected:
  // The focus is on "Ok" every time the box opens.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget& mainWindow_;
};

}  // namespace kardyl
