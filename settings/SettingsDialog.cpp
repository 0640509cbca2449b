/*
 * Builds the settings dialog and carries its values between the controls and the settings file.
 * The controls are the store: setValues() fills them, values() reads them back, and OK writes what
 * values() returns. Each change of the path box runs onPathChange(), which shares the pathValid
 * flag with onBrowseClick(). The OK button and the colours dialog's save both end in onOkClick(),
 * told apart by settings_.saveFromColours.
 */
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
  // The parent widget owns the box and deletes it.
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

// All five arguments are kept by reference, so they must outlive the dialog.
SettingsDialog::SettingsDialog(Platform& platform, DictionaryBinding& dictionary,
                               SettingsState& settings, const std::int32_t& schemeIndex,
                               QWidget& mainWindow)
    : DialogWindow(fromCp1251(texts::kSettingsCaption), 426, 205),
      pathLabel(new QLabel(fromCp1251(texts::kPathLabel), this)),
      pathBox(new QLineEdit(this)),
      browseButton(button(this, "Button3", texts::kBrowseButton)),
      okButton(button(this, "Button1", texts::kOkButton)),
      showSplashBox(checkBox(this, "CheckBox1", texts::kShowSplash, 8, 72, 185, 25)),
      confirmExitBox(checkBox(this, "CheckBox2", texts::kConfirmExit, 8, 104, 161, 17)),
      appendResultsBox(checkBox(this, "CheckBox3", texts::kAppendResults, 8, 136, 241, 17)),
      saveSettingsBox(checkBox(this, "CheckBox4", texts::kSaveSettings, 216, 72, 169, 17)),
      platform_(platform),
      dictionary_(dictionary),
      settings_(settings),
      schemeIndex_(schemeIndex),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("Form2"));
  // Black text; a disabled control keeps the desktop's disabled colour so that it looks disabled.
  QPalette palette = this->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, Qt::black);
  setPalette(palette);

  pathLabel->setObjectName(QStringLiteral("Label1"));
  place(*pathLabel, 8, 8, 101, 16);

  pathBox->setObjectName(QStringLiteral("Edit1"));
  pathBox->setFont(controlFont());
  pathBox->setValidator(new Cp1251Validator(Cp1251Validator::Case::AsTyped, pathBox));
  // A path is kept whole, however long; the box would cut it at 32767 characters.
  pathBox->setMaxLength(std::numeric_limits<int>::max());
  place(*pathBox, 8, 32, 289, 21);
  // A screen reader names the box after the label above it.
  pathBox->setAccessibleName(pathLabel->text().trimmed());
  pathLabel->setBuddy(pathBox);
  // Set before textChanged is connected below, so the default path does not run onPathChange() and
  // pathValid keeps its value.
  pathBox->setText(fromCp1251(SettingsValues{}.dictionaryPath));

  place(*browseButton, 313, 32, 105, 25);
  place(*okButton, 8, 168, 97, 25);
  okButton->setDefault(true);

  const SettingsValues defaults;
  // The user cannot change this switch, but setValues() still can, and values() reports it like
  // the others.
  showSplashBox->setEnabled(false);
  showSplashBox->setChecked(defaults.showSplash);
  confirmExitBox->setChecked(defaults.confirmExit);
  appendResultsBox->setChecked(defaults.appendResults);
  saveSettingsBox->setChecked(defaults.saveSettings);

  // Each call puts the second control right after the first, so the calls have to follow the chain
  // from the path box to the last switch.
  setTabOrder(pathBox, browseButton);
  setTabOrder(browseButton, okButton);
  setTabOrder(okButton, showSplashBox);
  setTabOrder(showSplashBox, confirmExitBox);
  setTabOrder(confirmExitBox, appendResultsBox);
  setTabOrder(appendResultsBox, saveSettingsBox);

  connectGuarded(pathBox, &QLineEdit::textChanged, this, [this] { onPathChange(); });
  connectGuarded(browseButton, &QPushButton::clicked, this, [this] { onBrowseClick(); });
  connectGuarded(okButton, &QPushButton::clicked, this, [this] { onOkClick(); });
}

// Gives an empty string when the text does not convert.
std::string SettingsDialog::dictionaryPath() const {
  // The validator lets in only what the code page holds.
  return toCp1251(pathBox->text()).value_or(std::string());
}

void SettingsDialog::onBrowseClick() {
  openDialog.title = fromCp1251(texts::kOpenDialogTitle);
  openDialog.filter = fromCp1251(texts::kOpenDialogFilter);
  // The request is kept between uses, so the folder is cleared each time. The file name is
  // replaced only when the box holds text; with an empty box the last name is offered again.
  openDialog.initialDirectory.clear();
  // A name longer than any path the system takes names no file: the dialog is given none, as
  // handing it megabytes of name keeps it from opening for minutes.
  if (!pathBox->text().isEmpty())
    openDialog.fileName = static_cast<std::size_t>(pathBox->text().size()) <= kLongestPath
                              ? pathBox->text()
                              : QString();
  openDialog.fileName = platform_.runOpenDialog(openDialog);
  // A name the code page cannot hold cannot be kept either; it counts as naming no file.
  const auto chosen = toCp1251(openDialog.fileName);
  if (chosen && isExistingFile(*chosen)) {
    // When the chosen name equals the text already in the box, no textChanged comes, so the flag
    // is set here too and not left to onPathChange().
    pathBox->setText(openDialog.fileName);
    dictionary_.pathValid = true;
  } else {
    dictionary_.pathValid = false;
  }
}

void SettingsDialog::onPathChange() {
  // This only ever raises the flag; a text that names no file leaves it as it was, and
  // onBrowseClick() is where it is lowered.
  if (isExistingFile(dictionaryPath())) dictionary_.pathValid = true;
}

void SettingsDialog::onOkClick() {
  // A save for the colours dialog skips this block, so neither window's state changes.
  if (!settings_.saveFromColours) {
    setEnabled(false);
    // The dialog is hidden, not destroyed, so its controls keep the values for the next opening
    // and for the write below.
    hide();
    mainWindow_.setEnabled(true);
  }
  // With the box unticked nothing is written, not even the unticking itself, so a file written
  // here has saveSettings on.
  if (saveSettingsBox->isChecked()) settings_.settingsFile.write(values(), schemeIndex_);
  // Cleared after the save so that the next press of OK closes the dialog again.
  settings_.saveFromColours = false;
}

void SettingsDialog::saveForColours() {
  // The mark must be set before onOkClick() runs, as that reads it first and clears it at the end.
  settings_.saveFromColours = true;
  onOkClick();
}
SettingsValues SettingsDialog::values() const {
  SettingsValues v;
  v.showSplash = showSplashBox->isChecked();
  v.confirmExit = confirmExitBox->isChecked();
  v.appendResults = appendResultsBox->isChecked();
  v.saveSettings = saveSettingsBox->isChecked();
  v.dictionaryPath = dictionaryPath();
  return v;
}

void SettingsDialog::setValues(const SettingsValues& values) {
  // Only the controls change here; nothing reaches the settings file until OK or a save for the
  // colours.
  showSplashBox->setChecked(values.showSplash);
  confirmExitBox->setChecked(values.confirmExit);
  appendResultsBox->setChecked(values.appendResults);
  saveSettingsBox->setChecked(values.saveSettings);
  // Runs onPathChange when the text differs.
  pathBox->setText(fromCp1251(values.dictionaryPath));
}

}  // namespace kardyl
