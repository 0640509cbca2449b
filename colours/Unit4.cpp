#include "colours/Unit4.h"

#include "app/QtText.h"
#include "app/Texts.h"
#include "app/WindowStyle.h"

namespace kardyl {

TForm4::TForm4()
    : DialogWindow(fromCp1251(texts::kColoursCaption), 346, 72),
      ComboBox1(new QComboBox(this)),
      Button1(new QPushButton(fromCp1251(texts::kAcceptButton), this)) {
  setObjectName(QStringLiteral("Form4"));
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setFont(controlFont());
  place(*ComboBox1, 8, 8, 329, 24);

  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(controlFont());
  place(*Button1, 8, 48, 329, 17);

  setTabOrder(Button1, ComboBox1);
  setEnabled(false);
}

}  // namespace kardyl
