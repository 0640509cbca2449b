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

// Reads the scheme index piece by piece, so that a line of any length is read in small memory.
// A number beyond the signed 32-bit range reads as the nearest end of that range (a huge
// negative one as the lowest value), so it stays a record number no scheme file holds.
// The same limit caps the unsigned value a partly valid line gives.
class SchemeIndexReader {
 public:
  void feed(std::string_view piece) {
    for (const char c : piece) take(c);
  }

  std::int32_t value() const {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const bool complete = digits_ > 0 && !stopped_;
    if (!complete) return static_cast<std::int32_t>(std::min(magnitude_, kMax));
    const std::int64_t value = negative_ ? -magnitude_ : magnitude_;
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
  }

 private:
  enum class Stage { Spaces, Digits, Stopped };

  void take(char c) {
    if (stage_ == Stage::Spaces) {
      if (c == ' ') return;
      stage_ = Stage::Digits;
      if (c == '$') {
        base_ = 16;
        return;
      }
      if (c == '-' || c == '+') {
        negative_ = c == '-';
        return;
      }
    }
    if (stage_ != Stage::Digits) return;
    const int d = hexDigit(c);
    if (d < 0 || d >= base_) {
      stage_ = Stage::Stopped;
      stopped_ = true;
      return;
    }
    // Saturating here keeps the arithmetic small however many digits follow.
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    magnitude_ = std::min(kCap, magnitude_ * base_ + d);
    ++digits_;
  }

  Stage stage_ = Stage::Spaces;
  bool negative_ = false;
  bool stopped_ = false;
  int base_ = 10;
  std::int64_t magnitude_ = 0;
  std::size_t digits_ = 0;
};

// Whether a line of any length is exactly `text`, without reading more of it than that.
bool lineIs(TextFile& file, const RawLine& line, std::string_view text) {
  if (line.size != text.size()) return false;
  bool equal = true;
  std::size_t at = 0;
  file.forEachPiece(line, [&](std::string_view piece) {
    equal = equal && text.substr(at, piece.size()) == piece;
    at += piece.size();
  });
  return equal;
}

}  // namespace

std::int32_t parseSchemeIndex(std::string_view line) {
  SchemeIndexReader reader;
  reader.feed(line);
  return reader.value();
}

void SettingsFile::assign(std::string name) {
  name_ = std::move(name);
  assigned_ = true;
}

std::optional<StoredSettings> SettingsFile::read(bool withSchemeIndex) const {
  StoredSettings stored;
  if (!read(withSchemeIndex, stored)) return std::nullopt;
  return stored;
}

bool SettingsFile::read(bool withSchemeIndex, StoredSettings& into) const {
  if (!assigned_) throwInOut(io::kNotAssigned);
  if (!fileExists(name_)) return false;

  // Settings lines are short; a small buffer is plenty, and a longer line is passed over in it
  // and looked at piece by piece, never held whole.
  TextFile file(4096);
  file.assign(name_);
  file.reset();
  SettingsValues& v = into.values;
  for (bool* on : {&v.showSplash, &v.confirmExit, &v.appendResults, &v.saveSettings}) {
    const RawLine line = file.readRawLine();
    *on = lineIs(file, line, kOn);
  }
  const RawLine path = file.readRawLine();
  if (path.size > kLongestPath) throw RefusedSettingsLine(io::kPathNotFound);
  std::string pathText;
  file.forEachPiece(path, [&](std::string_view piece) { pathText += piece; });
  v.dictionaryPath = std::move(pathText);
  if (withSchemeIndex) {
    SchemeIndexReader index;
    file.forEachPiece(file.readRawLine(), [&](std::string_view piece) { index.feed(piece); });
    into.schemeIndex = index.value();
  }
  return true;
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
