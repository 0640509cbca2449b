// The main window's activation handler: everything that comes from files in the working folder
// is loaded here, at the first activation and again, as far as the flags say, at every later one.
#include <string>

#include "app/MainWindow.h"
#include "colours/ApplyScheme.h"
#include "files/Error.h"
#include "tray/IconObject.h"
#include "tray/QtIcon.h"
#include "ui/Guarded.h"
#include "ui/Paths.h"
#include "ui/Texts.h"
#include "ui/WindowLinks.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {
constexpr char kIconFileName[] = "tamrokl.ico";
}  // namespace

void MainWindow::onActivate() {
  Program& p = program_;

  // The icon file is read every time, for the window and straight into the tray icon's own
  // object; the tray is not told of the new image.
  IconObject windowIcon;
  windowIcon.loadFromFile(kIconFileName);
  const QIcon icon = iconFromBytes(windowIcon.data());
  if (icon.isNull()) throw Error(kInvalidIconMessage);
  setWindowIcon(icon);
  trayIcon.Icon().loadFromFile(kIconFileName);

  p.settings.saveFromColours = false;
  p.title = texts::kTitle;
  // Adds the icon the first time; an add the shell refused is tried again.
  trayIcon.SetActive(true);

  if (!p.settings.settingsBound) {
    p.settings.settingsFile.assign(kSettingsFileName);
    p.settings.settingsBound = true;
  }
  readSettings();

  if (!isExistingFile(settings_->dictionaryPath())) settings_->onBrowseClick();
  p.dictionary.file.assign(nativePath(settings_->dictionaryPath()));

  const auto addName = [this](const std::string& name) { colours_->addName(name); };
  if (!p.scheme.namesLoaded) {
    // A long file offers only its first names; the scheme in use past them is read alone.
    p.scheme.schemeFile.loadNames(kSchemeFileName, addName);
    p.scheme.namesLoaded = true;
  }
  colours_->showItemText(p.scheme.schemeIndex);

  if (!p.scheme.schemeApplied) {
    applyScheme(p.scheme.schemeFile, p.scheme.schemeIndex,
                {{this, {resultsBox}},
                 {&settings_->window(), {}},
                 {&about_->window(), {&about_->makerText(), &about_->programText()}},
                 {&colours_->window(), {}}});
    p.scheme.schemeApplied = true;
    sameLookWhenDisabled(*this);
  }
}

void MainWindow::readSettings() {
  Program& p = program_;
  // The values go to the windows as their lines are read: a line that fails or is refused leaves
  // the values of the lines before it in place, and the rest as the windows hold them.
  StoredSettings stored{settings_->values(), std::nullopt};
  const auto handOver = [&] {
    settings_->setValues(stored.values);
    if (stored.schemeIndex) p.scheme.schemeIndex = *stored.schemeIndex;
  };
  try {
    // Once a scheme has been accepted, the index chosen then stays for the rest of the run.
    if (p.settings.settingsFile.read(!p.scheme.schemeChosen, stored)) handOver();
  } catch (const RefusedSettingsLine&) {
    // The file was read well up to a value the program cannot take: that is said, and the
    // activation goes on with what the windows hold, as after a path that names no file.
    handOver();
    showException(std::current_exception());
  } catch (...) {
    handOver();
    throw;
  }
}

}  // namespace kardyl
