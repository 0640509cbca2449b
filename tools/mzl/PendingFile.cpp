/*
 * Gives a command a buffered Output whose bytes go into a FileReplacement, and turns the program's
 * file errors from opening, writing and committing into Failures that name the target.
 */
#include "tools/mzl/PendingFile.h"

#include "files/Error.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

class ReplacementOutput final : public Output {
 public:
  ReplacementOutput(FileReplacement& file, const std::string& name) : file_(file), name_(name) {}

 protected:
  void deliver(std::string_view bytes) override {
    try {
      file_.write(bytes);
    } catch (const kardyl::Error& e) {
      throw fileFailure(name_, e);
    }
  }

 private:
  FileReplacement& file_;
  // Refers to the `target_` of the PendingFile that owns this output, so it must not outlive that
  // object.
  const std::string& name_;
};

}  // namespace

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
  try {
    file_ = std::make_unique<FileReplacement>(target_, OtherTargets::WriteInto);
  } catch (const kardyl::Error& e) {
    throw fileFailure(target_, e);
  }
  output_ = std::make_unique<ReplacementOutput>(*file_, target_);
}

PendingFile::~PendingFile() = default;

void PendingFile::commit() {
  // Up to 64 KiB may still wait in the buffer; committing first would put a file without its end
  // in place.
  output_->flush();
  try {
    file_->commit();
  } catch (const kardyl::Error& e) {
    throw fileFailure(target_, e);
  }
}

}  // namespace kardyl::mzl
