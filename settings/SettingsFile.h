#pragma once
// The settings file "options.ini": six plain lines (four switches, the dictionary path, the
// colour-scheme index), CP1251, each ended by CR LF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/Error.h"

namespace kardyl {

inline constexpr char kSettingsFileName[] = "options.ini";

// The settings values; the defaults are what the program has without a settings file.
struct SettingsValues {
  bool showSplash = false;                    // line 1
  bool confirmExit = true;                    // line 2
  bool appendResults = true;                  // line 3
  bool saveSettings = false;                  // line 4
  std::string dictionaryPath = "d:\\br.txt";  // line 5, CP1251, kept exactly as typed
};

// What a read found in the file.
struct StoredSettings {
  SettingsValues values;
  std::optional<std::int32_t> schemeIndex;  // present only when it was asked for
};

// The longest path the system opens (PATH_MAX less its terminating NUL). A longer dictionary path
// in the settings file is an invalid name, refused as soon as it is read, and never held whole.
inline constexpr std::size_t kLongestPath = 4095;

// How much of a settings file is read: six short lines need a few kilobytes.
inline constexpr std::size_t kSettingsBytesRead = std::size_t{1} << 20;

// The scheme index as line 6 gives it: leading spaces skipped, optional sign, decimal digits or
// "$" and hexadecimal digits; a partly valid line gives the digits read so far without the sign.
// A number beyond the signed 32-bit range gives the nearest end of the range.
std::int32_t parseSchemeIndex(std::string_view line);

// A line of the settings file whose value the program cannot take (a path longer than any the
// system opens). The lines before it are taken; reading stops there.
class RefusedSettingsLine : public InOutError {
 public:
  using InOutError::InOutError;
};

// The settings-file handle: bound once to a name, then read and written through that name.
class SettingsFile {
 public:
  void assign(std::string name);
  bool assigned() const noexcept { return assigned_; }
  const std::string& name() const noexcept { return name_; }

  // Nothing when no file of the bound name exists; otherwise the stored values. Only the first
  // kSettingsBytesRead bytes are read: what lies further counts as past the end of the file, so
  // a huge file costs no more time or memory than that. Throws InOutError on a failed open or
  // read (a FIFO or a device is refused, not waited on), and "Invalid filename" for a path line
  // longer than kLongestPath or running on past what is read.
  std::optional<StoredSettings> read(bool withSchemeIndex) const;
  // The same, a line at a time into `into`: each value is taken as its line is read, so when a
  // line fails or is refused, the values of the lines before it are in `into` and the rest keep
  // what `into` held. False, and `into` untouched, when no file of the bound name exists.
  bool read(bool withSchemeIndex, StoredSettings& into) const;

  // Writes all six lines. The previous file is replaced only once the new one is complete;
  // a failed write throws InOutError and leaves the previous file as it was.
  void write(const SettingsValues& values, std::int32_t schemeIndex) const;

 private:
  std::string name_;
  bool assigned_ = false;
};

}  // namespace kardyl
