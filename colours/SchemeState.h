#pragma once
// The colour-scheme file and the scheme in use, as the windows share them during a run.
#include <cstdint>

#include "colours/SchemeFile.h"

namespace kardyl {

struct SchemeState {
  SchemeFile schemeFile;
  std::int32_t schemeIndex = 0;
  bool namesLoaded = false;    // the scheme names are in the colours dialog's list
  bool schemeChosen = false;   // a scheme was accepted in this run
  bool schemeApplied = false;  // the windows show the scheme at schemeIndex
};

}  // namespace kardyl
