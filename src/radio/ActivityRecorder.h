#pragma once
// Turns the radio's signal reports into activity records: one from each
// signal's report to its end, or to the port's closing, or to the program's
// end. A signal on the air for a whole day is recorded day by day, so that
// no record spans more than one. Each record goes to the activity log (when
// one is set) and to whoever listens, such as the activity picture.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "radio/ActivityLog.h"

class EventGate;
class Radio;

class ActivityRecorder : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  static constexpr qint64 MaxRecordMs = 24LL * 60 * 60 * 1000;

  ActivityRecorder(Radio& radio, EventGate& gate, Clock now = &QDateTime::currentDateTime);
  // A signal still on the air is recorded up to now.
  ~ActivityRecorder() override;

  // Where the records go from now on.
  void setLogPath(const QString& path);
  // The clock records are stamped with.
  void setClock(Clock now) { now_ = std::move(now); }
  QString logPath() const { return log_ ? log_->path() : QString(); }
  // The signal on the air now, from its report; nothing when there is none.
  const std::optional<ActivityRecord>& onAir() const { return open_; }
  // Records the signal on the air up to now, as if it had ended.
  void finish();

 signals:
  void recorded(const ActivityRecord& record);

 private:
  void signalChanged(bool present);
  void open();
  void close();
  void keep(const ActivityRecord& record);

  Radio& radio_;
  EventGate& gate_;
  Clock now_;
  std::unique_ptr<ActivityLog> log_;
  bool logFailed_ = false;
  std::optional<ActivityRecord> open_;
  QTimer dayLimit_;
};
