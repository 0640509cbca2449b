#pragma once
// The colours dialog: pick a colour scheme by name.
#include <QComboBox>
#include <QPushButton>

#include "app/DialogWindow.h"

namespace kardyl {

class TForm4 : public DialogWindow {
 public:
  TForm4();

  QComboBox* ComboBox1;
  QPushButton* Button1;
};

}  // namespace kardyl
