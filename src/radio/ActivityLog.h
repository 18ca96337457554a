#pragma once
// What the scanner heard, as a file: "activity.csv" beside the channel table,
// one line per signal from its report to its end. The file is only ever
// appended to, a line at a time and flushed at once, so a crash loses at most
// the signal still on the air, and the lines already there are never touched.
//
//   start,frequency_mhz,duration_s,source,title
//   2026-12-17T21:04:11+01:00,433.500000,12.4,memory,"Repeater, hill"
//
// start is local time with its offset (ISO 8601); source is vfo, memory or
// priority; title is the memory channel's TITLE.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

#include "radio/RadioState.h"

struct ActivityRecord {
  QDateTime start;
  std::uint32_t hz = 0;
  qint64 durationMs = 0;
  TunedSource source = TunedSource::Vfo;
  QString title;
  bool operator==(const ActivityRecord&) const = default;
};

class ActivityLog {
 public:
  static constexpr const char* FileName = "activity.csv";
  static constexpr const char* Header = "start,frequency_mhz,duration_s,source,title";

  // The log beside a channel table file.
  static QString pathBeside(const QString& tableFilePath);

  explicit ActivityLog(const QString& path) : path_(path) {}
  const QString& path() const { return path_; }
  // Appends one record and flushes it; a new file gets the header first.
  // Throws PlatformError when the file cannot be written.
  void append(const ActivityRecord& record);

  // The record as one line of the file, without its line end.
  static QByteArray line(const ActivityRecord& record);
  // The records of a log that started at or after `since`, in file order;
  // lines that are not records (the header, a line cut short by a crash,
  // another program's edits) are passed over. A missing file has none. Only
  // the part of the file from a day before `since` on is read, found without
  // reading what lies before it: the cost does not grow with the log's age.
  static std::vector<ActivityRecord> read(const QString& path, const QDateTime& since);

 private:
  QString path_;
  QFile file_;
};
