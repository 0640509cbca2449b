#pragma once
// The settings file as the windows share it during a run.
#include "settings/SettingsFile.h"

namespace kardyl {

struct SettingsState {
  SettingsFile settingsFile;
  bool settingsBound = false;    // settingsFile is bound to "options.ini"
  bool saveFromColours = false;  // the settings dialog's OK runs for the colours dialog
};

}  // namespace kardyl
