#include "lookup/HitFinder.h"

#include "lookup/ByteSearch.h"

namespace kardyl {

const unsigned char* HitFinder::search(const unsigned char* line, std::size_t size) {
  if (pattern_.empty()) return nullptr;
  const unsigned char* const end = buffer_.end();
  generation_ = buffer_.generation();
  const unsigned char* hit = findBytes(line, end, pattern_);
  // No hit up to the end of the buffer: remember the end, which no line reaches past.
  next_ = hit ? hit : end;
  if (next_ + pattern_.size() <= line + size) return next_;
  return nullptr;
}

}  // namespace kardyl
