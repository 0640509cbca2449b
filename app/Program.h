#pragma once
// Program-wide state. It is made of the parts the windows share, and each window is handed only
// the parts it uses: the settings dialog the dictionary binding, the settings and the scheme
// index; the colours dialog the scheme state; the about box none.
#include <string>

#include "colours/SchemeState.h"
#include "lookup/DictionaryBinding.h"
#include "settings/SettingsState.h"
#include "ui/Texts.h"

namespace kardyl {

class Platform;

struct Program : DictionaryBinding, SettingsState, SchemeState {
  explicit Program(Platform& desktop) : platform(desktop) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Platform& platform;

  // Caption of error boxes; CP1251.
  std::string title = texts::kTitleAtStart;
};

}  // namespace kardyl
