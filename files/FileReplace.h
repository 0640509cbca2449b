#pragma once
// Writing a whole file so that a failure never leaves it half-written: the new contents go to a
// fresh file in the same folder, are flushed to disk, and only then take the old file's place.
//
// Only an existing regular file is replaced, and only when it may be written (a file without
// any write bit is refused even where the process could write it). The replacement keeps the
// old file's mode and, where the process may set them, its owner and group. A symbolic link is
// followed, a dangling one too: the file it names is written, the link stays. Anything else that
// already exists under the name (a device, a FIFO, a terminal reached through /dev/stdout) is
// never replaced: it is written into directly, or refused, as the caller chooses. When the
// folder takes no new file but the file itself may be read and written, the file is rewritten
// in place: the new contents are first written after the old ones, so that a failure (a full
// disk, the file-size limit, an ending signal) cuts them off again and leaves the old bytes, and
// only once all are on disk are they moved to the front. That needs room for both for a moment.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace kardyl {

// What to do with a target that exists and is not a regular file.
enum class OtherTargets {
  WriteInto,  // as a command-line tool writes to a device, a pipe or a terminal
  Refuse,     // "File access denied"
};

// One file being written. Every failure throws InOutError with the code of the errno met,
// reported as for the target's name; the unfinished file is removed by the destructor.
class FileReplacement {
 public:
  FileReplacement(const std::string& path, OtherTargets others);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void write(std::string_view bytes);
  // Flushes the contents to disk and puts the file in place; nothing more may be written.
  void commit();

  // The unfinished file's name; empty when the target is written directly.
  const std::string& temporaryPath() const noexcept { return temporary_; }

 private:
  std::string path_;  // as given, for messages
  std::string final_;
  std::string temporary_;
  int fd_ = -1;
  bool registered_ = false;
  off_t oldSize_ = -1;  // rewriting in place: the length of the old contents kept before the new

  void openInPlace();
  void restoreInPlace() noexcept;
  void moveInPlace();
};

// Makes `path` hold exactly `bytes`, as FileReplacement does.
void replaceFileContents(const std::string& path, std::string_view bytes,
                         OtherTargets others = OtherTargets::Refuse);

// For the command-line tools, once at start: SIGINT, SIGTERM, SIGHUP and SIGQUIT remove every
// unfinished file (and cut a file rewritten in place back to its old contents) before the process
// ends as the signal says, and SIGXFSZ is ignored, so that a write past the file-size limit fails
// like a full disk instead of killing the process. Signals whose handling someone else has already
// set are left alone.
void removeUnfinishedFilesOnSignals();

}  // namespace kardyl
