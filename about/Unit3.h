#pragma once
// The about box: one of two fixed texts, about the maker or about the program.
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/DialogWindow.h"

namespace kardyl {

class TForm3 : public DialogWindow {
 public:
  // `mainWindow` is disabled while the box is open and enabled again by "Ok".
  explicit TForm3(QWidget& mainWindow);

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
