#pragma once
// Byte output in blocks: lines are gathered in memory and handed on 64 KiB at a time, so that
// printing millions of short lines costs little more than copying them. A pipe takes no more at
// once, and a larger buffer costs a short run more in fresh pages than it saves in calls.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kardyl::mzl {

class Output {
 public:
  static constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

  virtual ~Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view bytes) {
    if (failed_) return;
    if (bytes.size() > kBufferBytes - buffer_.size()) {
      drain();
      if (bytes.size() >= kBufferBytes) {
        guarded([&] { deliver(bytes); });
        return;
      }
    }
    buffer_.append(bytes);
  }
  void put(char byte) {
    if (failed_) return;
    if (buffer_.size() == kBufferBytes) drain();
    buffer_.push_back(byte);
  }
  // Hands on everything written so far; throws Failure when it cannot be delivered. A failure
  // is reported once: what is written after it is dropped.
  void flush() {
    if (failed_) return;
    drain();
    guarded([&] { finish(); });
  }

 protected:
  Output() { buffer_.reserve(kBufferBytes); }
  virtual void deliver(std::string_view bytes) = 0;
  virtual void finish() {}

 private:
  void drain() {
    if (buffer_.empty()) return;
    guarded([&] { deliver(buffer_); });
    buffer_.clear();
  }
  template <typename Step>
  void guarded(Step step) {
    try {
      step();
    } catch (...) {
      failed_ = true;
      buffer_.clear();
      throw;
    }
  }

  std::string buffer_;
  bool failed_ = false;
};

// Writes to an open C stream; `name` says which in error messages ("standard output", a path).
class FileOutput final : public Output {
 public:
  FileOutput(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

 protected:
  void deliver(std::string_view bytes) override;
  void finish() override;

 private:
  std::FILE* file_;
  std::string name_;
};

// Keeps everything in memory; for tests and for text built before it is printed.
class StringOutput final : public Output {
 public:
  const std::string& text() {
    flush();
    return text_;
  }

 protected:
  void deliver(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string text_;
};

// Where a command writes: its results and its messages.
struct Console {
  Output& out;
  Output& err;
};

}  // namespace kardyl::mzl
