#include "about/AboutBox.h"

#include <QPalette>

#include "resources/Resources.h"
#include "ui/Guarded.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

QPlainTextEdit* textBox(QWidget* parent, const char* name, const char* resource) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setPlainText(resources::text(resource));
  makeWindowTextBox(*box);
  place(*box, 16, 16, 433, 281);
  box->setVisible(false);
  return box;
}

}  // namespace

TForm3::TForm3(QWidget& mainWindow)
    : DialogWindow(fromCp1251(texts::kAboutMakerCaption), 468, 348),
      Memo1(textBox(this, "Memo1", resources::kAboutMaker)),
      RichEdit1(textBox(this, "RichEdit1", resources::kAboutProgram)),
      Button1(new QPushButton(fromCp1251(texts::kOkButton), this)),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("Form3"));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(controlFont());
  place(*Button1, 152, 312, 161, 25);
  setTabOrder(Button1, Memo1);
  setTabOrder(Memo1, RichEdit1);
  connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::Button1Click() {
  setEnabled(false);
  hide();
  mainWindow_.setEnabled(true);
  if (!Memo1->isHidden())
    Memo1->setVisible(false);
  else
    RichEdit1->setVisible(false);
}

void TForm3::showEvent(QShowEvent* event) {
  DialogWindow::showEvent(event);
  Button1->setFocus();
}

}  // namespace kardyl
