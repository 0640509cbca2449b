#pragma once
// A file written under a temporary name beside its target and renamed into place only when
// complete, so that a failed or refused run never leaves a half-written file behind.
#include <cstdio>
#include <memory>
#include <string>

#include "tools/mzl/Output.h"

namespace kardyl::mzl {

class PendingFile {
 public:
  // Creates the temporary file in the target's folder (that of the file it links to, if it is a
  // symbolic link); Failure names the target.
  explicit PendingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  Output& output() { return *output_; }
  const std::string& temporaryPath() const noexcept { return temporary_; }

  // Writes out, syncs, gives the file the target's permissions and renames it over the target.
  void commit();

 private:
  void discard() noexcept;

  std::string target_;  // as given, for messages
  std::string final_;   // where the file goes: the target, or the file its link names
  std::string temporary_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<FileOutput> output_;
  bool committed_ = false;
};

}  // namespace kardyl::mzl
