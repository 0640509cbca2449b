#pragma once
// The dictionary the look-ups read, and whether the settings' path was seen to name a file.
#include "lookup/DictionaryLine.h"

namespace kardyl {

struct DictionaryBinding {
  DictionaryFile file;
  bool pathValid = false;  // the dictionary path was seen to name an existing file
};

}  // namespace kardyl
