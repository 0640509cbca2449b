#pragma once
// Where a look-up puts what it finds: a results list and a status line.
#include <cstddef>
#include <string_view>

namespace kardyl {

class ResultsList {
 public:
  // Lines the list holds at the most, and the most text it holds in all (bytes).
  static constexpr std::size_t kCapacityLines = 200'000;
  static constexpr std::size_t kCapacityBytes = std::size_t{64} << 20;

  virtual ~ResultsList() = default;
  void clear();
  // Adds a line at the end; throws Error(kResultsFullMessage) when it no longer fits.
  void addLine(std::string_view line);
  std::size_t lineCount() const noexcept { return lines_; }

 protected:
  virtual void doClear() = 0;
  virtual void doAddLine(std::string_view line) = 0;

 private:
  std::size_t lines_ = 0;
  std::size_t bytes_ = 0;
};

class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Sets the text and shows it at once.
  virtual void setStatus(std::string_view text) = 0;
};

}  // namespace kardyl
