#pragma once
// The about box: one of two fixed texts, about the maker or about the program.
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/DialogWindow.h"

namespace kardyl {

class TForm3 : public DialogWindow {
 public:
  TForm3();

  // "Ok": closes the box and hides whichever text it showed.
  void Button1Click();

  QPlainTextEdit* Memo1;      // about the maker
  QPlainTextEdit* RichEdit1;  // about the program and its dictionary
  QPushButton* Button1;

 protected:
  // The focus is on "Ok" every time the box opens.
  void showEvent(QShowEvent* event) override;
};

}  // namespace kardyl
