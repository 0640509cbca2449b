#pragma once
#include <cstddef>
#include <string>

namespace kardyl {

// Opens an existing regular file for reading and returns its descriptor. Only regular files are
// read: a folder, a FIFO, a device such as /dev/zero or a socket is refused at once, without
// waiting for a writer or reading endless data, with the text the system gives for reading a
// folder ("File access denied"). An empty name counts as a name that names nothing. Every
// failure throws InOutError with the program's text.
int openForReading(const std::string& name);

// A regular file open for reading, closed when it goes.
class ReadingFile {
 public:
  explicit ReadingFile(const std::string& name) : name_(name), fd_(openForReading(name)) {}
  ~ReadingFile();
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  int fd() const noexcept { return fd_; }
  // Reads up to `room` bytes; 0 at the end of the file. Throws InOutError on a read error.
  std::size_t read(void* into, std::size_t room);

 private:
  std::string name_;
  int fd_;
};

// The same read on any descriptor opened from `name`, retried when a signal interrupts it.
std::size_t readSome(int fd, void* into, std::size_t room, const std::string& name);

}  // namespace kardyl
