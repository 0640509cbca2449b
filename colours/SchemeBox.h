#pragma once
// The colours dialog's combo box. A class of its own so that a screen reader gets its label as
// its name and the text it holds as its value: Qt's own combo box on Linux reports the text as
// both.
#include <QComboBox>

namespace kardyl {

class SchemeBox : public QComboBox {
  Q_OBJECT

 public:
  explicit SchemeBox(QWidget* parent);
};

}  // namespace kardyl
