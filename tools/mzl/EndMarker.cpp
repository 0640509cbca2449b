#include "tools/mzl/EndMarker.h"

#include <cstring>
#include <memory>

#include "files/OpenForReading.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

// The file's errors in the tool's words.
class BlockReader {
 public:
  explicit BlockReader(const std::string& path) try : path_(path), file_(path) {
  } catch (const InOutError& e) {
    throw fileFailure(path, e);
  }

  std::size_t read(unsigned char* into, std::size_t room) {
    try {
      return file_.read(into, room);
    } catch (const InOutError& e) {
      throw fileFailure(path_, e);
    }
  }

 private:
  std::string path_;
  ReadingFile file_;
};

}  // namespace

std::optional<EndMarker> findEndMarker(const std::string& path, std::size_t blockBytes) {
  BlockReader file(path);
  const std::size_t kBlock = blockBytes;
  const auto block = std::make_unique<unsigned char[]>(kBlock);
  std::uint64_t blockStart = 0;  // file offset of block[0]
  std::uint64_t lineStart = 0;   // file offset of the current line's first byte
  std::size_t line = 1;
  bool lineFeedMayFollow = false;  // the last block ended with a CR
  for (;;) {
    const std::size_t got = file.read(block.get(), kBlock);
    if (got == 0) return std::nullopt;
    const unsigned char* const data = block.get();
    std::size_t i = 0;
    if (lineFeedMayFollow && data[0] == '\n') lineStart = blockStart + ++i;
    lineFeedMayFollow = false;
    const void* stop = std::memchr(data, 0x1A, got);
    const std::size_t limit =
        stop ? static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - data) : got;
    // Each CR before the limit ends a line; one LF right after it belongs to that line end.
    while (i < limit) {
      const void* cr = std::memchr(data + i, '\r', limit - i);
      if (!cr) break;
      i = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - data) + 1;
      ++line;
      if (i == got)
        lineFeedMayFollow = true;
      else if (i < limit && data[i] == '\n')
        ++i;
      lineStart = blockStart + i;
    }
    if (stop) {
      EndMarker marker;
      marker.line = line;
      marker.column = static_cast<std::size_t>(blockStart + limit - lineStart) + 1;
      marker.bytesAfter = got - limit - 1;
      std::size_t more = 0;
      while ((more = file.read(block.get(), kBlock)) != 0) marker.bytesAfter += more;
      if (marker.bytesAfter == 0) return std::nullopt;
      return marker;
    }
    blockStart += got;
  }
}

}  // namespace kardyl::mzl
