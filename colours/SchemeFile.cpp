/*
 * Reads the colour-scheme file record by record. loadNames has to run first, because it stores the
 * file name the other methods open. Each call uses a local RecordFile, so no read position passes
 * from one call to the next.
 */
#include "colours/SchemeFile.h"

#include <algorithm>

#include "colours/SchemeRecord.h"
#include "files/Error.h"
#include "files/RecordFile.h"

namespace kardyl {

void SchemeFile::loadNames(const std::string& name,
                           const std::function<void(const std::string&)>& onName) {
  // Stored before the file is opened: if opening fails, later calls still try this name instead of
  // failing with kNotAssigned.
  name_ = name;
  assigned_ = true;
  RecordFile file;
  file.assign(name_);
  file.reset(kSchemeRecordBytes);
  const std::int64_t end = std::min(file.recordCount(), kMaxSchemeNames);
  SchemeRecordBytes record{};
  for (std::int64_t i = 0; i < end; ++i) {
    file.read(record.data());
    onName(schemeNameOf(record));
  }
}

std::optional<std::string> SchemeFile::nameOf(std::int64_t index) const {
  if (!assigned_ || index < 0) return std::nullopt;
  try {
    RecordFile file;
    file.assign(name_);
    file.reset(kSchemeRecordBytes);
    // Indexes start at 0, so with 3 records index 2 is the last and 3 already gives nothing.
    if (index >= file.recordCount()) return std::nullopt;
    file.seek(index);
    SchemeRecordBytes record{};
    file.read(record.data());
    return schemeNameOf(record);
  } catch (const InOutError&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> SchemeFile::findName(
    std::int64_t from, const std::function<bool(const std::string&)>& matches) const {
  if (!assigned_) throwInOut(io::kNotAssigned);
  RecordFile file;
  file.assign(name_);
  file.reset(kSchemeRecordBytes);
  const std::int64_t end = file.recordCount();
  // A start at the very end counts as no match, so a search may begin right after the last listed
  // name even when no record follows.
  if (from < 0 || from >= end) return std::nullopt;
  file.seek(from);
  SchemeRecordBytes record{};
  for (std::int64_t i = from; i < end; ++i) {
    file.read(record.data());
    if (matches(schemeNameOf(record))) return i;
  }
  return std::nullopt;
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
