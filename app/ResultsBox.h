#pragma once
// The look-up's sinks over the main window's controls. The results box takes its lines in one
// batch when a look-up ends: adding them to the text widget one at a time costs seconds for a
// few thousand lines.
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <cstddef>

#include "lookup/Sinks.h"

namespace kardyl {

class ResultsBox : public ResultsList {
 public:
  explicit ResultsBox(QPlainTextEdit& box) : box_(box) {}
  QPlainTextEdit& box() const noexcept { return box_; }

  // Shows the lines collected since the last flush below those already shown.
  // The view shows the first of the new lines.
  void flush();

 protected:
  void doClear() override;
  void doAddLine(std::string_view line) override;

 private:
  QPlainTextEdit& box_;
  QString pending_;  // collected lines, each but the first after a line break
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
