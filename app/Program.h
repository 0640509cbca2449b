#pragma once
// Program-wide state: the file handles, the scheme index and the flags that the windows'
// handlers share. Each window that needs it is given it when made.
#include <cstdint>
#include <string>

#include "app/Texts.h"
#include "colours/SchemeFile.h"
#include "lookup/DictionaryLine.h"
#include "settings/SettingsFile.h"

namespace kardyl {

class Platform;

struct Program {
  explicit Program(Platform& desktop);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Platform& platform;

  // Caption of error boxes; CP1251.
  std::string title = texts::kTitleAtStart;

  DictionaryFile dictionary;
  SettingsFile settingsFile;
  SchemeFile schemeFile;
  std::int32_t schemeIndex = 0;

  bool pathValid = false;        // the dictionary path was seen to name an existing file
  bool settingsBound = false;    // settingsFile is bound to "options.ini"
  bool namesLoaded = false;      // the scheme names are in the colours dialog's list
  bool schemeChosen = false;     // a scheme was accepted in this run
  bool schemeApplied = false;    // the windows show the scheme at schemeIndex
  bool saveFromColours = false;  // the settings dialog's OK runs for the colours dialog
};

}  // namespace kardyl
