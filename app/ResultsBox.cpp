#include "app/ResultsBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/QtText.h"
#include "ui/WindowStyle.h"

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
  const int firstNewLine = shownLines_ > 0 ? cursor.blockNumber() + 1 : 0;
  cursor.insertText(pending_);
  shownLines_ += pendingLines_;
  pending_.clear();
  pendingLines_ = 0;
  // The first line this look-up added is in sight: scrolled to the end first, the box then
  // scrolls back up only as far as that line.
  box_.setTextCursor(cursor);
  box_.ensureCursorVisible();
  box_.setTextCursor(QTextCursor(box_.document()->findBlockByNumber(firstNewLine)));
  box_.ensureCursorVisible();
}

void StatusLabel::setStatus(std::string_view text) {
  label_.setText(fromCp1251(text));
  fitWidthToText(label_);
  label_.repaint();
}

}  // namespace kardyl
