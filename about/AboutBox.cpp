#include "about/AboutBox.h"

#include <QPalette>

#include "resources/Resources.h"
#include "ui/Guarded.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

// `caption` (CP1251), the title the box is shown under, is also its name for a screen reader.
QPlainTextEdit* textBox(QWidget* parent, const char* name, const char* resource,
                        const char* caption) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(fromCp1251(caption));
  box->setPlainText(resources::text(resource));
  makeWindowTextBox(*box);
  place(*box, 16, 16, 433, 281);
  box->setVisible(false);
  return box;
}

}  // namespace

TForm3::TForm3(QWidget& mainWindow)
    : DialogWindow(fromCp1251(texts::kAboutMakerCaption), 468, 348),
      Memo1(textBox(this, "Memo1", resources::kAboutMaker, texts::kAboutMakerCaption)),
      RichEdit1(textBox(this, "RichEdit1", resources::kAboutProgram, texts::kAboutProgramCaption)),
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
