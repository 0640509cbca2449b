#include "colours/SchemeFile.h"

#include <algorithm>

#include "colours/SchemeRecord.h"
#include "files/Error.h"
#include "files/RecordFile.h"

namespace kardyl {

void SchemeFile::loadNames(const std::string& name,
                           const std::function<void(const std::string&)>& onName) {
  name_ = name;
  assigned_ = true;
  RecordFile file;
  file.assign(name_);
  file.reset(kSchemeRecordBytes);
  const std::int64_t count = std::min(file.recordCount(), kMaxSchemeNames);
  SchemeRecordBytes record{};
  for (std::int64_t i = 0; i < count; ++i) {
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
