#pragma once
// A file of fixed-size records, read only: open an existing file, count its records, move to
// one and read it. A trailing partial record is not counted and cannot be read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kardyl {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Binds the file to a name; whatever was open is closed. Nothing is opened yet.
  void assign(std::string name);
  bool assigned() const noexcept { return assigned_; }
  const std::string& name() const noexcept { return name_; }

  // Opens the bound, existing file with records of `recordBytes` (> 0) bytes, positioned at the
  // first record; an open file is closed and opened again. Throws InOutError ("File not found").
  void reset(std::size_t recordBytes);
  void close() noexcept;
  bool isOpen() const noexcept { return fd_ >= 0; }

  // The number of whole records in the file now.
  std::int64_t recordCount() const;
  // Moves to record `record`; a negative number fails with I/O error 131. Moving past the end is
  // allowed, but reading there fails.
  void seek(std::int64_t record);
  std::int64_t position() const noexcept { return position_; }
  // Reads the record at the position into `into` (recordBytes long) and moves to the next one.
  // At or past the last record: "Read beyond end of file".
  void read(unsigned char* into);

 private:
  void requireOpen() const;

  std::string name_;
  bool assigned_ = false;
  int fd_ = -1;
  std::size_t recordBytes_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace kardyl
