#include "lookup/Sinks.h"

#include "files/Error.h"
#include "lookup/Texts.h"

namespace kardyl {

void ResultsList::clear() {
  doClear();
  lines_ = 0;
  bytes_ = 0;
}

void ResultsList::addLine(std::string_view line) {
  if (lines_ >= kCapacityLines || line.size() + 1 > kCapacityBytes - bytes_)
    throw Error(texts::kResultsFull);
  doAddLine(line);
  ++lines_;
  bytes_ += line.size() + 1;
}

}  // namespace kardyl
