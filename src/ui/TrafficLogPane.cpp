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
  setPlainText(log_.lines().join(QLatin1Char('\n')));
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
    setPlainText(log_.lines().join(QLatin1Char('\n')));
  } else {
    // Only the new lines are laid out; the document's block limit drops as
    // many from the front as the log dropped.
    QTextCursor c(doc);
    c.beginEditBlock();
    c.movePosition(QTextCursor::End);
    for (const QString& line : pendingLines_) {
      c.insertBlock();
      c.insertText(line);
    }
    c.endEditBlock();
  }
  pendingLines_.clear();
  pendingRemovals_ = 0;
  scrollToEnd();
}

void TrafficLogPane::scrollToEnd() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}
