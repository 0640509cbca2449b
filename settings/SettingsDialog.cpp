#include "settings/SettingsDialog.h"

#include <QPalette>
#include <limits>

#include "ui/Cp1251Validator.h"
#include "ui/Guarded.h"
#include "ui/Paths.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, int left, int top,
                    int width, int height) {
  auto* box = new QCheckBox(fromCp1251(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  place(*box, left, top, width, height);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(fromCp1251(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(controlFont());
  QPalette palette = b->palette();
  palette.setColor(QPalette::ButtonText, Qt::black);
  b->setPalette(palette);
  return b;
}

}  // namespace

TForm2::TForm2(Platform& platform, DictionaryBinding& dictionary, SettingsState& settings,
               const SchemeState& scheme, QWidget& mainWindow)
    : DialogWindow(fromCp1251(texts::kSettingsCaption), 426, 205),
      Label1(new QLabel(fromCp1251(texts::kPathLabel), this)),
      Edit1(new QLineEdit(this)),
      Button3(button(this, "Button3", texts::kBrowseButton)),
      Button1(button(this, "Button1", texts::kOkButton)),
      CheckBox1(checkBox(this, "CheckBox1", texts::kShowSplash, 8, 72, 185, 25)),
      CheckBox2(checkBox(this, "CheckBox2", texts::kConfirmExit, 8, 104, 161, 17)),
      CheckBox3(checkBox(this, "CheckBox3", texts::kAppendResults, 8, 136, 241, 17)),
      CheckBox4(checkBox(this, "CheckBox4", texts::kSaveSettings, 216, 72, 169, 17)),
      platform_(platform),
      dictionary_(dictionary),
      settings_(settings),
      scheme_(scheme),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("Form2"));
  // Black text; a disabled control keeps the desktop's disabled colour so that it looks disabled.
  QPalette palette = this->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, Qt::black);
  setPalette(palette);

  Label1->setObjectName(QStringLiteral("Label1"));
  place(*Label1, 8, 8, 101, 16);

  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFont(controlFont());
  Edit1->setValidator(new Cp1251Validator(Cp1251Validator::Case::AsTyped, Edit1));
  // A path is kept whole, however long; the box would cut it at 32767 characters.
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  place(*Edit1, 8, 32, 289, 21);
  // A screen reader names the box after the label above it.
  Edit1->setAccessibleName(Label1->text().trimmed());
  Label1->setBuddy(Edit1);
  Edit1->setText(fromCp1251(SettingsValues{}.dictionaryPath));

  place(*Button3, 313, 32, 105, 25);
  place(*Button1, 8, 168, 97, 25);
  Button1->setDefault(true);

  const SettingsValues defaults;
  CheckBox1->setEnabled(false);
  CheckBox1->setChecked(defaults.showSplash);
  CheckBox2->setChecked(defaults.confirmExit);
  CheckBox3->setChecked(defaults.appendResults);
  CheckBox4->setChecked(defaults.saveSettings);

  setTabOrder(Edit1, Button3);
  setTabOrder(Button3, Button1);
  setTabOrder(Button1, CheckBox1);
  setTabOrder(CheckBox1, CheckBox2);
  setTabOrder(CheckBox2, CheckBox3);
  setTabOrder(CheckBox3, CheckBox4);

  connectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

std::string TForm2::dictionaryPath() const {
  // The validator lets in only what the code page holds.
  return toCp1251(Edit1->text()).value_or(std::string());
}

void TForm2::Button3Click() {
  OpenDialog1.title = fromCp1251(texts::kOpenDialogTitle);
  OpenDialog1.filter = fromCp1251(texts::kOpenDialogFilter);
  OpenDialog1.initialDirectory.clear();
  // A name longer than any path the system takes names no file: the dialog is given none, as
  // handing it megabytes of name keeps it from opening for minutes.
  if (!Edit1->text().isEmpty())
    OpenDialog1.fileName =
        static_cast<std::size_t>(Edit1->text().size()) <= kLongestPath ? Edit1->text() : QString();
  OpenDialog1.fileName = platform_.runOpenDialog(OpenDialog1);
  // A name the code page cannot hold cannot be kept either; it counts as naming no file.
  const auto chosen = toCp1251(OpenDialog1.fileName);
  if (chosen && isExistingFile(*chosen)) {
    Edit1->setText(OpenDialog1.fileName);
    dictionary_.pathValid = true;
  } else {
    dictionary_.pathValid = false;
  }
}

void TForm2::Edit1Change() {
  if (isExistingFile(dictionaryPath())) dictionary_.pathValid = true;
}

void TForm2::Button1Click() {
  if (!settings_.saveFromColours) {
    setEnabled(false);
    hide();
    mainWindow_.setEnabled(true);
  }
  if (CheckBox4->isChecked()) settings_.settingsFile.write(values(), scheme_.schemeIndex);
  settings_.saveFromColours = false;
}

SettingsValues TForm2::values() const {
  SettingsValues v;
  v.showSplash = CheckBox1->isChecked();
  v.confirmExit = CheckBox2->isChecked();
  v.appendResults = CheckBox3->isChecked();
  v.saveSettings = CheckBox4->isChecked();
  v.dictionaryPath = dictionaryPath();
  return v;
}

void TForm2::setValues(const SettingsValues& values) {
  CheckBox1->setChecked(values.showSplash);
  CheckBox2->setChecked(values.confirmExit);
  CheckBox3->setChecked(values.appendResults);
  CheckBox4->setChecked(values.saveSettings);
  // Runs Edit1Change when the text differs.
  Edit1->setText(fromCp1251(values.dictionaryPath));
}

}  // namespace kardyl
