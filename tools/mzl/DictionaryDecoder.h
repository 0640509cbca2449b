#pragma once
// Writes a dictionary as readable card text: the lines the program reads, decoded, each followed
// by LF. Encoding that text again gives back the same file for any well-formed dictionary.
#include <cstddef>
#include <string>

#include "lookup/DictionaryLine.h"
#include "tools/mzl/Output.h"
#include "tools/mzl/TextForm.h"

namespace kardyl::mzl {

// Reads `dictionary` (already bound to the file `name`) from its first line to the end of its
// data. A line that readable text cannot carry (one holding CR or LF once decoded) ends it with a
// Failure at that place. Returns the number of lines.
std::size_t decodeDictionary(DictionaryFile& dictionary, const std::string& name, TextForm form,
                             Output& out);

}  // namespace kardyl::mzl
