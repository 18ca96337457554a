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
    // Only the new lines are laid out; the pane keeps the others.
    QTextCursor c(doc);
    c.beginEditBlock();
    if (pendingRemovals_ > 0) {
      c.movePosition(QTextCursor::Start);
      c.setPosition(doc->findBlockByNumber(pendingRemovals_).position(), QTextCursor::KeepAnchor);
      c.removeSelectedText();
    }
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
