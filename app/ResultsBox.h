#pragma once
// The look-up's sinks over the main window's controls. The results box takes its lines in one
// batch when a look-up ends: adding them to the text widget one at a time costs seconds for a
// few thousand lines. Even in one batch the text widget takes a few microseconds a line, half a
// second for the longest list; so a long list shows its first screens at once and the rest
// follows a block at a time between the window's events.
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <functional>

#include "lookup/Sinks.h"

namespace kardyl {

class ResultsBox : public ResultsList {
 public:
  // Select-all, copy and the context menu in the box first put every line of the list in.
  explicit ResultsBox(QPlainTextEdit& box);
  QPlainTextEdit& box() const noexcept { return box_; }

  // Shows the lines collected since the last flush below those already shown.
  // The view shows the first of the new lines.
  void flush();
  // True while lines of a long list are still on their way into the box.
  bool filling() const noexcept { return tailAt_ < tail_.size(); }
  // Puts every line still on its way into the box now.
  void finishFilling();
  // Runs `done` once the list now coming is all in the box (or cleared away); at once when
  // nothing is on its way.
  void whenFilled(std::function<void()> done);

  // Lines put into the box at once, and then with each step between events.
  static constexpr std::size_t kLinesAtOnce = 2'000;
  static constexpr std::size_t kLinesPerStep = 10'000;

 protected:
  void doClear() override;
  void doAddLine(std::string_view line) override;

 private:
  void appendToBox(const QString& text);
  void fillStep();
  void filled();

  QPlainTextEdit& box_;
  QString pending_;  // collected lines, each but the first after a line break
  QString tail_;     // lines not yet in the box, each after a line break
  qsizetype tailAt_ = 0;
  bool stepPlanned_ = false;
  std::function<void()> whenFilled_;
  std::size_t pendingLines_ = 0;
  std::size_t shownLines_ = 0;  // an empty box and a box holding one empty line look the same
};

// The status line: set and repainted at once, so that it shows while a search blocks the window.
class StatusLabel : public StatusLine {
 public:
  explicit StatusLabel(QLabel& label) : label_(label) {}
  QLabel& label() const noexcept { return label_; }
  void setStatus(std::string_view text) override;

 private:
  QLabel& label_;
};

}  // namespace kardyl
