#pragma once
// An open source file and the failures that name it: the program's own texts for the system's
// errors, as every file the program reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kardyl::import {

[[noreturn]] void failFile(const std::string& path, std::string_view text);

// An open descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(const std::string& path);
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  // Up to `size` bytes; 0 at the end.
  std::size_t read(char* buffer, std::size_t size);
  // Reads exactly `size` bytes at `offset`; false when the file ends first.
  bool readAt(char* buffer, std::size_t size, std::uint64_t offset);
  std::uint64_t size() const;
  const std::string& path() const noexcept { return path_; }

 private:
  [[noreturn]] void failError(int err) const;

  std::string path_;
  int fd_ = -1;
};

// Whether the file starts with the gzip signature.
bool startsWithGzipSignature(const std::string& path);

}  // namespace kardyl::import
