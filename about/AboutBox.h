#pragma once
// The about box: one of two fixed texts, about the maker or about the program.
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/DialogWindow.h"
#include "ui/WindowLinks.h"

namespace kardyl {

class TForm3 : public DialogWindow, public AboutWindow {
 public:
  // `mainWindow` is disabled while the box is open and enabled again by "Ok".
  explicit TForm3(QWidget& mainWindow);

  QWidget& window() override { return *this; }
  QWidget& makerText() override { return *Memo1; }
  QWidget& programText() override { return *RichEdit1; }

  // "Ok": closes the box and hides whichever text it showed.
  void Button1Click();

  QPlainTextEdit* Memo1;      // about the maker
  QPlainTextEdit* RichEdit1;  // about the program and its dictionary
  QPushButton* Button1;

 protected:
  // The focus is on "Ok" every time the box opens.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget& mainWindow_;
};

}  // namespace kardyl
