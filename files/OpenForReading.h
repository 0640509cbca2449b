#pragma once
#include <string>

namespace kardyl {

// Opens an existing file for reading and returns its descriptor. An empty name counts as a name
// that names nothing, and a folder is refused as the system refuses to read one ("File access
// denied"); every failure throws InOutError with the program's text.
int openForReading(const std::string& name);

}  // namespace kardyl
