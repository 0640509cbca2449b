#pragma once
// Program-wide state. It holds the parts the windows share, and each window is handed by name only
// the parts it uses: the settings dialog the dictionary binding, the settings and the scheme
// index; the colours dialog the scheme state; the about box none.
#include <string>

#include "colours/SchemeState.h"
#include "lookup/DictionaryBinding.h"
#include "settings/SettingsState.h"
#include "ui/Texts.h"

namespace kardyl {

class Platform;

struct Program {
  explicit Program(Platform& desktop) : platform(desktop) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Platform& platform;
  DictionaryBinding dictionary;
  SettingsState settings;
  SchemeState scheme;

  // Caption of error boxes; CP1251.
  std::string title = texts::kTitleAtStart;
};

}  // namespace kardyl
