#pragma once
#include <string>
#include <string_view>

#include "files/TextFile.h"

namespace kardyl {

// The dictionary file handle: a text file whose line content is stored shifted.
using DictionaryFile = TextFile;

// Reads the next line of the dictionary and decodes it; an empty line at the end of data.
std::string DictionaryLine(DictionaryFile& file);

// The displayed form of a decoded translation line: without the 7 leading and 4 trailing
// framing characters and without its tag pairs (3-character opening, 4-character closing tag).
std::string cleanTranslationLine(std::string_view decoded);

}  // namespace kardyl
