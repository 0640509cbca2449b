#pragma once
// Where a look-up puts what it finds: a results list and a status line.
#include <cstddef>
#include <string>
#include <string_view>

namespace kardyl {

class ResultsList {
 public:
  // Lines the list holds at the most, and the most text it holds in all (bytes).
  static constexpr std::size_t kCapacityLines = 200'000;
  static constexpr std::size_t kCapacityBytes = std::size_t{64} << 20;

  virtual ~ResultsList() = default;
  void clear();
  // Adds a line at the end; throws Error(texts::kResultsFull) when it no longer fits.
  void addLine(std::string_view line);
  // Adds a line given in pieces, for lines too long to hold in one piece: beginLine(), then
  // addToLine() for each piece, then endLine(). The capacity is checked as the pieces come.
  void beginLine();
  void addToLine(std::string_view piece);
  void endLine();
  std::size_t lineCount() const noexcept { return lines_; }

 protected:
  virtual void doClear() = 0;
  virtual void doAddLine(std::string_view line) = 0;
  // By default the pieces of a line are gathered and the line is added whole; a list that can
  // take a line as it comes overrides all three.
  virtual void doBeginLine() { pending_.clear(); }
  virtual void doAddToLine(std::string_view piece) { pending_ += piece; }
  virtual void doEndLine() {
    doAddLine(pending_);
    pending_ = std::string();
  }

 private:
  void requireRoom(std::size_t bytes) const;

  std::size_t lines_ = 0;
  std::size_t bytes_ = 0;
  std::size_t lineBytes_ = 0;  // of the line being added in pieces
  std::string pending_;
};

class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Sets the text and shows it at once.
  virtual void setStatus(std::string_view text) = 0;
};

}  // namespace kardyl
