#include "settings/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "files/Error.h"
#include "files/FileReplace.h"
#include "files/TextFile.h"

namespace kardyl {

namespace {

constexpr char kOn[] = "1";
constexpr char kOff[] = "2";
constexpr char kLineEnd[] = "\r\n";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only an existing plain file counts: a folder of that name is "no settings file".
bool fileExists(const std::string& name) {
  struct stat st {};
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

// A number beyond the signed 32-bit range reads as the nearest end of that range (a huge
// negative one as the lowest value), so it stays a record number no scheme file holds.
// The same limit caps the unsigned value a partly valid line gives.
std::int32_t parseSchemeIndex(std::string_view line) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // Saturating here keeps the arithmetic small however many digits follow.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;

  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  bool negative = false;
  int base = 10;
  if (pos < line.size() && line[pos] == '$') {
    base = 16;
    ++pos;
  } else if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) {
    negative = line[pos] == '-';
    ++pos;
  }
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; pos < line.size(); ++pos, ++digits) {
    const int d = hexDigit(line[pos]);
    if (d < 0 || d >= base) break;
    magnitude = std::min(kCap, magnitude * base + d);
  }
  const bool complete = digits > 0 && pos == line.size();
  if (!complete) return static_cast<std::int32_t>(std::min(magnitude, kMax));
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

void SettingsFile::assign(std::string name) {
  name_ = std::move(name);
  assigned_ = true;
}

std::optional<StoredSettings> SettingsFile::read(bool withSchemeIndex) const {
  if (!assigned_) throwInOut(io::kNotAssigned);
  if (!fileExists(name_)) return std::nullopt;

  // Settings lines are short; a small buffer is plenty (longer lines still read whole).
  TextFile file(4096);
  file.assign(name_);
  file.reset();
  StoredSettings stored;
  SettingsValues& v = stored.values;
  v.showSplash = file.readLine() == kOn;
  v.confirmExit = file.readLine() == kOn;
  v.appendResults = file.readLine() == kOn;
  v.saveSettings = file.readLine() == kOn;
  v.dictionaryPath = file.readLine();
  if (withSchemeIndex) stored.schemeIndex = parseSchemeIndex(file.readLine());
  return stored;
}

void SettingsFile::write(const SettingsValues& values, std::int32_t schemeIndex) const {
  if (!assigned_) throwInOut(io::kNotAssigned);
  std::string bytes;
  for (bool on :
       {values.showSplash, values.confirmExit, values.appendResults, values.saveSettings}) {
    bytes += on ? kOn : kOff;
    bytes += kLineEnd;
  }
  bytes += values.dictionaryPath;
  bytes += kLineEnd;
  bytes += std::to_string(schemeIndex);
  bytes += kLineEnd;
  replaceFileContents(name_, bytes);
}

}  // namespace kardyl
