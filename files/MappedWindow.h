#pragma once
// A window of a file mapped into memory for reading, with a guard against the file shrinking
// under it: a page that vanishes while it is read is replaced by zeros instead of killing the
// process with SIGBUS, and the window remembers it so that the reader can fail the read.
#include <cstddef>
#include <cstdint>

namespace kardyl {

class MappedWindow {
 public:
  MappedWindow() = default;
  ~MappedWindow() { unmap(); }
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;

  // Maps the `bytes` bytes of `fd` at `offset` (which need not be page aligned), whatever was
  // mapped before going away, and returns the address of the byte at `offset`, or nullptr
  // when the system refuses (errno says why). `fileSize` is the file's size as last seen:
  // the window lies within it, and past it, up to `slack` bytes after the window, zeros can be
  // read safely.
  const unsigned char* map(int fd, std::uint64_t offset, std::size_t bytes, std::uint64_t fileSize,
                           std::size_t slack) noexcept;
  void unmap() noexcept;

  // True when part of the window vanished under a read because the file shrank; those bytes
  // read as zeros since.
  bool lostPages() const noexcept;

 private:
  unsigned char* base_ = nullptr;
  std::size_t length_ = 0;
  int guard_ = -1;  // the window's slot in the SIGBUS guard
};

}  // namespace kardyl
