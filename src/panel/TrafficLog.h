#pragma once
// The traffic log: the last 31 lines, starting with one empty line, each with
// the time it was logged. Listeners hear of every appended line and every
// line dropped from the front.
//
// Every line since the start (up to the last KeptLines of them) is also kept
// for saving, in two spool files in the temporary folder rather than in
// memory: a scanner left running overnight logs hundreds of thousands.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <vector>

class TrafficLog {
 public:
  static constexpr int MaxLines = 31;
  static constexpr int KeptLines = 100000;

  TrafficLog();
  ~TrafficLog();

  const QStringList& lines() const { return lines_; }
  // When each line of lines() was logged (invalid for the first, empty one).
  const QList<QDateTime>& times() const { return times_; }
  // Drops the first line when the log is full, then appends.
  void append(const QString& line);
  void onAppend(std::function<void(const QString&)> f) { appended_.push_back(std::move(f)); }
  void onRemoveFirst(std::function<void()> f) { removedFirst_.push_back(std::move(f)); }

  // Writes every line kept, oldest first, each after its time (ISO 8601 with
  // milliseconds). Throws PlatformError when the file cannot be written.
  void saveTo(const QString& path);
  // How many lines a save keeps (tests make it small).
  void setKeptLines(int lines) { keptLines_ = lines; }

  // The clock lines are stamped with.
  std::function<QDateTime()> now = &QDateTime::currentDateTime;

  // "21:04:11.123  " before a line, as the pane shows it with time stamps.
  static QString timePrefix(const QDateTime& at);

 private:
  void spool(const QDateTime& at, const QString& line);

  QStringList lines_{QString()};
  QList<QDateTime> times_{QDateTime()};
  std::vector<std::function<void(const QString&)>> appended_;
  std::vector<std::function<void()>> removedFirst_;
  // The spool: the newer file takes lines until it holds half of keptLines_,
  // then it becomes the older one and the one older than that goes.
  int keptLines_ = KeptLines;
  std::unique_ptr<QTemporaryFile> older_;
  std::unique_ptr<QTemporaryFile> newer_;
  int newerLines_ = 0;
  bool spoolFailed_ = false;
  // Lines the spool could not take: a save says its copy lacks them.
  bool spoolLostLines_ = false;
};
