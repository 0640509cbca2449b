#include "colours/SchemeFile.h"

#include <algorithm>

#include "colours/SchemeRecord.h"
#include "files/Error.h"
#include "files/RecordFile.h"

namespace kardyl {

void SchemeFile::loadNames(const std::string& name,
                           const std::function<void(const std::string&)>& onName,
                           std::int64_t through) {
  name_ = name;
  assigned_ = true;
  readNames(0, std::max(kMaxSchemeNames - 1, through), onName);
}

void SchemeFile::loadMoreNames(std::int64_t from, std::int64_t through,
                               const std::function<void(const std::string&)>& onName) {
  if (!assigned_) throwInOut(io::kNotAssigned);
  readNames(from, through, onName);
}

void SchemeFile::readNames(std::int64_t from, std::int64_t through,
                           const std::function<void(const std::string&)>& onName) {
  RecordFile file;
  file.assign(name_);
  file.reset(kSchemeRecordBytes);
  const std::int64_t end = std::min(file.recordCount(), through + 1);
  if (from >= end) return;
  if (from > 0) file.seek(from);
  SchemeRecordBytes record{};
  for (std::int64_t i = from; i < end; ++i) {
    file.read(record.data());
    onName(schemeNameOf(record));
  }
}

SchemeColours SchemeFile::readScheme(std::int32_t index) {
  if (!assigned_) throwInOut(io::kNotAssigned);
  RecordFile file;
  file.assign(name_);
  file.reset(kSchemeRecordBytes);
  file.seek(index);
  SchemeRecordBytes record{};
  file.read(record.data());
  return schemeColoursOf(record);
}

}  // namespace kardyl
