#include "app/ResultsBox.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "ui/QtText.h"
#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

// Where the text after `lines` line breaks from `from` starts (at its line break), or the end.
qsizetype afterLines(const QString& text, qsizetype from, std::size_t lines) {
  qsizetype at = from;
  for (std::size_t n = 0; n <= lines; ++n) {
    at = text.indexOf(QLatin1Char('\n'), n == 0 ? at : at + 1);
    if (at < 0) return text.size();
  }
  return at;
}

// What the user does with the whole list waits for the whole list.
class WholeListFirst : public QObject {
 public:
  WholeListFirst(QPlainTextEdit& box, ResultsBox& results) : QObject(&box), results_(results) {
    box.installEventFilter(this);
    // Mouse and context-menu events reach the box through its viewport.
    box.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy))
          results_.finishFilling();
        break;
      }
      case QEvent::ContextMenu:
        results_.finishFilling();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  ResultsBox& results_;
};

}  // namespace

ResultsBox::ResultsBox(QPlainTextEdit& box) : box_(box) {
  new WholeListFirst(box, *this);
}

void ResultsBox::whenFilled(std::function<void()> done) {
  whenFilled_ = std::move(done);
  if (!filling()) filled();
}

void ResultsBox::filled() {
  if (!whenFilled_) return;
  const auto done = std::move(whenFilled_);
  whenFilled_ = nullptr;
  done();
}

void ResultsBox::doClear() {
  tail_.clear();
  tailAt_ = 0;
  filled();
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
  // The lines of the look-up before come first.
  finishFilling();
  if (pendingLines_ == 0) return;
  QTextCursor cursor(box_.document());
  cursor.movePosition(QTextCursor::End);
  if (shownLines_ > 0) pending_.prepend(QLatin1Char('\n'));
  const int firstNewLine = shownLines_ > 0 ? cursor.blockNumber() + 1 : 0;
  // The first line is the line break before the new lines when there are lines above them.
  const qsizetype headEnd = afterLines(pending_, 0, kLinesAtOnce - (shownLines_ > 0 ? 0 : 1));
  cursor.insertText(pending_.left(headEnd));
  if (headEnd < pending_.size()) {
    tail_ = std::move(pending_);
    tailAt_ = headEnd;
    if (!stepPlanned_) {
      stepPlanned_ = true;
      QTimer::singleShot(0, &box_, [this] { fillStep(); });
    }
  }
  shownLines_ += pendingLines_;
  pending_ = QString();
  pendingLines_ = 0;
  // The first line this look-up added is in sight: scrolled to the end first, the box then
  // scrolls back up only as far as that line.
  box_.setTextCursor(cursor);
  box_.ensureCursorVisible();
  box_.setTextCursor(QTextCursor(box_.document()->findBlockByNumber(firstNewLine)));
  box_.ensureCursorVisible();
}

void ResultsBox::appendToBox(const QString& text) {
  QTextCursor cursor(box_.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
}

void ResultsBox::fillStep() {
  stepPlanned_ = false;
  if (!filling()) return;
  // The tail starts at the line break before its first line.
  const qsizetype end = afterLines(tail_, tailAt_, kLinesPerStep);
  appendToBox(tail_.mid(tailAt_, end - tailAt_));
  tailAt_ = end;
  if (!filling()) {
    tail_ = QString();
    tailAt_ = 0;
    filled();
    return;
  }
  stepPlanned_ = true;
  QTimer::singleShot(0, &box_, [this] { fillStep(); });
}

void ResultsBox::finishFilling() {
  if (!filling()) return;
  // A selection that reaches the end of the lines so far reaches the end of the whole list.
  QTextCursor selection = box_.textCursor();
  const bool selectedToEnd =
      selection.hasSelection() && selection.selectionEnd() == box_.document()->characterCount() - 1;
  appendToBox(tail_.mid(tailAt_));
  if (selectedToEnd) {
    const int anchor = selection.anchor() < selection.position() ? selection.anchor()
                                                                 : selection.selectionStart();
    selection.setPosition(anchor);
    selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    box_.setTextCursor(selection);
  }
  tail_ = QString();
  tailAt_ = 0;
  filled();
}

void StatusLabel::setStatus(std::string_view text) {
  label_.setText(fromCp1251(text));
  fitWidthToText(label_);
  label_.repaint();
}

}  // namespace kardyl
