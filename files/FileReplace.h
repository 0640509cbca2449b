#pragma once
// Replacing a whole file so that a failure never leaves it half-written: the new contents go to a
// fresh file in the same folder, are flushed to disk, and only then take the old file's place.
#include <string>
#include <string_view>

namespace kardyl {

// Makes `path` hold exactly `bytes`. On failure throws InOutError (code from the errno met, as
// for `path`), leaves whatever was at `path` untouched and removes the unfinished file.
// A symbolic link at `path` is followed, so the file it names is the one replaced.
void replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kardyl
