#pragma once
#include <string>

#include "files/TextFile.h"

namespace kardyl {

// The dictionary file handle: a text file whose line content is stored shifted.
using DictionaryFile = TextFile;

// Reads the next line of the dictionary and decodes it; an empty line at the end of data.
std::string DictionaryLine(DictionaryFile& file);

}  // namespace kardyl
