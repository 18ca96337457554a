#pragma once
// The traffic log pane: a read-only view of the panel's traffic log that keeps
// itself scrolled to the newest line. A saturated line brings a chunk every
// millisecond, so the pane takes the log's new lines at most every 200 ms
// rather than repainting for each.
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

class TrafficLog;

class TrafficLogPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  TrafficLogPane(TrafficLog& log, QWidget* parent = nullptr);

  // Shows the log's lines now (they follow within 200 ms by themselves).
  void flush();
  void scrollToEnd();
  // Each line after the time it was logged, or the lines alone.
  void setTimestamps(bool on);

 private:
  QString shown(int index) const;
  QString shownLog() const;

  TrafficLog& log_;
  bool timestamps_ = false;
  QTimer flushTimer_;
  QStringList pendingLines_;  // appended to the log since the pane's last update
  int pendingRemovals_ = 0;   // first lines the log dropped since then
};
