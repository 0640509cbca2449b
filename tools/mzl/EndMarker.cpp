#include "tools/mzl/EndMarker.h"

#include "files/TextFile.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

std::optional<EndMarker> findEndMarker(const std::string& path, std::size_t blockBytes) {
  // The reader counts the lines and says where the data stopped, by its own rules.
  TextFile file(blockBytes);
  try {
    file.assign(path);
    file.reset();
    std::size_t lines = 0;
    std::uint64_t lastStart = 0;
    std::size_t lastSize = 0;
    while (!file.eof()) {
      lastStart = file.nextLineOffset();
      lastSize = file.readRawLine().size;
      ++lines;
    }
    const std::optional<std::uint64_t> at = file.endMarker();
    if (!at) return std::nullopt;
    const std::uint64_t size = file.fileSize();
    if (size <= *at + 1) return std::nullopt;
    EndMarker marker;
    marker.bytesAfter = size - *at - 1;
    // The 0x1A either ends the last line read, which has no line end then, or starts a line.
    if (lines > 0 && lastStart + lastSize == *at) {
      marker.line = lines;
      marker.column = lastSize + 1;
    } else {
      marker.line = lines + 1;
      marker.column = 1;
    }
    return marker;
  } catch (const InOutError& e) {
    throw fileFailure(path, e);
  }
}

}  // namespace kardyl::mzl
