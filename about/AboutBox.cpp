/*
 * Lays two text boxes over the same spot, both hidden, so whoever opens the window must show one
 * of them. "Ok" undoes that: it disables and hides the window, gives the main window back and
 * hides the text again. Nothing here enables the window afterwards, so that too is left to the
 * opener.
 */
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

AboutBox::AboutBox(QWidget& mainWindow)
    : DialogWindow(fromCp1251(texts::kAboutMakerCaption), 468, 348),
      makerTextBox(textBox(this, "Memo1", resources::kAboutMaker, texts::kAboutMakerCaption)),
      programTextBox(
          textBox(this, "RichEdit1", resources::kAboutProgram, texts::kAboutProgramCaption)),
      okButton(new QPushButton(fromCp1251(texts::kOkButton), this)),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("Form3"));
  okButton->setObjectName(QStringLiteral("Button1"));
  okButton->setFont(controlFont());
  place(*okButton, 152, 312, 161, 25);
  // The button is created after the texts, so the order is set by hand to begin with it.
  setTabOrder(okButton, makerTextBox);
  setTabOrder(makerTextBox, programTextBox);
  connectGuarded(okButton, &QPushButton::clicked, this, [this] { onOkClick(); });
}

void AboutBox::onOkClick() {
  setEnabled(false);
  hide();
  mainWindow_.setEnabled(true);
  // The window is already hidden, so isVisible() would be false for both texts; isHidden() still
  // tells which one was shown.
  if (!makerTextBox->isHidden())
    makerTextBox->setVisible(false);
  else
    programTextBox->setVisible(false);
}

void AboutBox::showEvent(QShowEvent* event) {
  DialogWindow::showEvent(event);
  okButton->setFocus();
}

}  // namespace kardyl
