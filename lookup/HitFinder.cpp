#include "lookup/HitFinder.h"

#include <cstring>

namespace kardyl {

const unsigned char* HitFinder::firstIn(const TextFile& file, const RawLine& line) {
  if (pattern_.empty() || line.overlong) return nullptr;
  const unsigned char* const end = file.bufferEnd();
  if (generation_ != file.generation() || next_ < line.data) {
    generation_ = file.generation();
    const void* hit = memmem(line.data, static_cast<std::size_t>(end - line.data),
                             pattern_.data(), pattern_.size());
    // No hit up to the end of the buffer: remember the end, which no line reaches past.
    next_ = hit ? static_cast<const unsigned char*>(hit) : end;
  }
  if (next_ + pattern_.size() <= line.data + line.size) return next_;
  return nullptr;
}

}  // namespace kardyl
