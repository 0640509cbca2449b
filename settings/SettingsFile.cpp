#include "settings/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "files/Error.h"
#include "files/FileReplace.h"
#include "files/LineRules.h"
#include "files/OpenForReading.h"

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

// The settings file as far as it is read: its first kSettingsBytesRead bytes, cut into lines by
// the program's line rules (a CR ends a line, with one LF right after it; a 0x1A ends the data).
class SettingsLines {
 public:
  explicit SettingsLines(const std::string& name) {
    ReadingFile file(name);
    // One byte more than is used says whether the file goes on past what is read.
    bytes_.resize(kSettingsBytesRead + 1);
    std::size_t got = 0;
    while (got < bytes_.size()) {
      const std::size_t n = file.read(bytes_.data() + got, bytes_.size() - got);
      if (n == 0) break;
      got += n;
    }
    goesOn_ = got > kSettingsBytesRead;
    bytes_.resize(std::min(got, kSettingsBytesRead));
    if (const auto end = bytes_.find(static_cast<char>(lines::kEndOfData)); end != bytes_.npos) {
      bytes_.resize(end);
      goesOn_ = false;
    }
  }

  // The next line; empty past the end of the data. `cut` says the line runs on past what is read.
  std::string_view next(bool& cut) {
    const std::string_view rest = std::string_view(bytes_).substr(at_);
    const std::size_t cr = rest.find(static_cast<char>(lines::kCarriageReturn));
    cut = cr == rest.npos && goesOn_;
    if (cr == rest.npos) {
      // Whatever follows a line cut off lies past what is read.
      at_ = bytes_.size();
      goesOn_ = false;
      return rest;
    }
    at_ += cr + 1;
    if (at_ < bytes_.size() && bytes_[at_] == static_cast<char>(lines::kLineFeed)) ++at_;
    return rest.substr(0, cr);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  bool goesOn_ = false;
};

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

  // Six short lines: only the start of the file is read, so that a huge one costs no more. Each
  // value goes into `into` as its line is read, so a refused line keeps those before it.
  SettingsLines lines(name_);
  SettingsValues& v = into.values;
  bool cut = false;
  for (bool* on : {&v.showSplash, &v.confirmExit, &v.appendResults, &v.saveSettings})
    *on = lines.next(cut) == kOn && !cut;
  const std::string_view path = lines.next(cut);
  // A path line that does not even end in what is read is longer than any path.
  if (path.size() > kLongestPath || cut) throw RefusedSettingsLine(io::kPathNotFound);
  v.dictionaryPath = path;
  if (withSchemeIndex) into.schemeIndex = parseSchemeIndex(lines.next(cut));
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
