#include "ui/TrafficLogPane.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "panel/TrafficLog.h"

TrafficLogPane::TrafficLogPane(TrafficLog& log, QWidget* parent)
    : QPlainTextEdit(parent), log_(log) {
  setReadOnly(true);
  // The pane holds what it shows and nothing else: no undo history of its
  // edits (it would grow with every flush for as long as the program runs),
  // and no more lines than the log keeps.
  setUndoRedoEnabled(false);
  document()->setMaximumBlockCount(TrafficLog::MaxLines);
  setPlainText(shownLog());
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(200);
  connect(&flushTimer_, &QTimer::timeout, this, &TrafficLogPane::flush);
  QPointer<TrafficLogPane> self(this);
  log_.onAppend([self](const QString& line) {
    if (!self) return;
    self->pendingLines_ << line;
    if (!self->flushTimer_.isActive()) self->flushTimer_.start();
  });
  log_.onRemoveFirst([self] {
    if (!self) return;
    ++self->pendingRemovals_;
    if (!self->flushTimer_.isActive()) self->flushTimer_.start();
  });
}

void TrafficLogPane::flush() {
  flushTimer_.stop();
  QTextDocument* doc = document();
  if (pendingRemovals_ >= doc->blockCount()) {
    // Everything shown goes: take the log as it stands.
    setPlainText(shownLog());
  } else {
    // Only the new lines are laid out; the document's block limit drops as
    // many from the front as the log dropped.
    QTextCursor c(doc);
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    // The new lines are the log's last ones.
    const int first = int(log_.lines().size() - pendingLines_.size());
    for (int i = 0; i < pendingLines_.size(); ++i) {
      c.insertBlock();
      c.insertText(first + i >= 0 ? shown(first + i) : pendingLines_[i]);
    }
    c.endEditBlock();
  }
  pendingLines_.clear();
  pendingRemovals_ = 0;
  scrollToEnd();
}

QString TrafficLogPane::shown(int index) const {
  const QString& line = log_.lines()[index];
  return timestamps_ ? TrafficLog::timePrefix(log_.times()[index]) + line : line;
}

QString TrafficLogPane::shownLog() const {
  QStringList all;
  for (int i = 0; i < log_.lines().size(); ++i) all << shown(i);
  return all.join(QLatin1Char('\n'));
}

void TrafficLogPane::setTimestamps(bool on) {
  if (on == timestamps_) return;
  timestamps_ = on;
  pendingLines_.clear();
  pendingRemovals_ = 0;
  setPlainText(shownLog());
  scrollToEnd();
}

void TrafficLogPane::scrollToEnd() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}
