#pragma once
// A file the tool writes: an existing regular file is written under a temporary name beside it
// and replaced only when complete, so that a failed or refused run never leaves a half-written
// file behind; a device, a pipe or a terminal is written into directly.
#include <memory>
#include <string>

#include "files/FileReplace.h"
#include "tools/mzl/Output.h"

namespace kardyl::mzl {

class PendingFile {
 public:
  // Failure names the target.
  explicit PendingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  Output& output() { return *output_; }
  // Empty when the target is written directly.
  const std::string& temporaryPath() const noexcept { return file_->temporaryPath(); }

  // Writes out, syncs and puts the file in place.
  void commit();

 private:
  std::string target_;
  std::unique_ptr<FileReplacement> file_;
  std::unique_ptr<Output> output_;
};

}  // namespace kardyl::mzl
