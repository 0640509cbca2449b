#pragma once
// The colour-scheme file "colors.clr": fixed 112-byte records, each a scheme name (a length
// byte and up to 100 CP1251 bytes) and two little-endian signed 32-bit colour values.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kardyl {

inline constexpr char kSchemeFileName[] = "colors.clr";
inline constexpr std::size_t kSchemeRecordBytes = 112;
// The most names a list offers; a file of millions of records (a huge or broken file) would
// otherwise hold the program for minutes and gigabytes at its first activation.
inline constexpr std::int64_t kMaxSchemeNames = 4096;

// A colour as stored: 0x00BBGGRR, or 0x800000NN for the desktop's system colour NN.
using ColourValue = std::int32_t;

struct SchemeColours {
  ColourValue background = 0;
  ColourValue text = 0;
};

// The colour-scheme file handle.
class SchemeFile {
 public:
  // Binds the handle to `name` and hands over each record's name, in record order, as soon as
  // the record is read. Throws InOutError ("File not found", …); names handed over stay handed.
  // A length byte above 100 takes all 100 name bytes. Only the first kMaxSchemeNames records
  // give names, whatever the scheme in use: a scheme beyond is read alone (nameOf, readScheme).
  void loadNames(const std::string& name, const std::function<void(const std::string&)>& onName);
  // The name of record `index` of the bound file, read alone: the scheme in use shown past the
  // names offered. Nothing when the handle is unbound or the file has no such record (or cannot
  // be read: reading the scheme then says why).
  std::optional<std::string> nameOf(std::int64_t index) const;
  // The first record from `from` on whose name `matches`, read one after another in small
  // memory; nothing when none does. Throws InOutError as loadNames.
  std::optional<std::int64_t> findName(std::int64_t from,
                                       const std::function<bool(const std::string&)>& matches) const;

  // Opens the bound file again and reads record `index`. Throws InOutError: "Read beyond end of
  // file" for an index at or past the number of records, "I/O error 131" for a negative one.
  SchemeColours readScheme(std::int32_t index);

 private:
  std::string name_;
  bool assigned_ = false;
};

}  // namespace kardyl
