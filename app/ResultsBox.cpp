#include "app/ResultsBox.h"

#include <QTextCursor>

#include "app/QtText.h"

namespace kardyl {

void ResultsBox::doClear() {
  pending_.clear();
  pendingLines_ = 0;
  shownLines_ = 0;
  box_.clear();
}

void ResultsBox::doAddLine(std::string_view line) {
  if (pendingLines_ > 0) pending_ += QLatin1Char('\n');
  appendCp1251(pending_, line);
  ++pendingLines_;
}

void ResultsBox::flush() {
  if (pendingLines_ == 0) return;
  QTextCursor cursor(box_.document());
  cursor.movePosition(QTextCursor::End);
  if (shownLines_ > 0) pending_.prepend(QLatin1Char('\n'));
  cursor.insertText(pending_);
  shownLines_ += pendingLines_;
  pending_.clear();
  pendingLines_ = 0;
  // Like adding lines to a rich-text box: the caret ends after the new text, which is scrolled
  // into view.
  box_.setTextCursor(cursor);
  box_.ensureCursorVisible();
}

void StatusLabel::setStatus(std::string_view text) {
  label_.setText(fromCp1251(text));
  label_.repaint();
}

}  // namespace kardyl
