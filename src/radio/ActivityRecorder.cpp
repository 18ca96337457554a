#include "radio/ActivityRecorder.h"

#include <algorithm>

#include "link/EventGate.h"
#include "radio/Radio.h"

ActivityRecorder::ActivityRecorder(Radio& radio, EventGate& gate, Clock now)
    : radio_(radio), gate_(gate), now_(std::move(now)) {
  connect(&radio_, &Radio::signalChanged, this, &ActivityRecorder::signalChanged);
  // A closed or lost port reports no more: what was on the air ends there.
  connect(&radio_, &Radio::disconnected, this, &ActivityRecorder::close);
  dayLimit_.setSingleShot(true);
  dayLimit_.setInterval(static_cast<int>(MaxRecordMs));
  connect(&dayLimit_, &QTimer::timeout, this, [this] {
    close();
    if (radio_.isSignalPresent()) open();
  });
}

ActivityRecorder::~ActivityRecorder() { finish(); }

void ActivityRecorder::setLogPath(const QString& path) {
  log_ = std::make_unique<ActivityLog>(path);
  logFailed_ = false;
}

void ActivityRecorder::finish() { close(); }

void ActivityRecorder::signalChanged(bool present) {
  if (present) {
    if (!open_) open();
  } else {
    close();
  }
}

void ActivityRecorder::open() {
  ActivityRecord r;
  r.start = now_();
  r.hz = radio_.tunedRxHz();
  r.source = radio_.tunedSource();
  r.title = radio_.tunedTitle();
  open_ = r;
  dayLimit_.start();
}

void ActivityRecorder::close() {
  if (!open_) return;
  dayLimit_.stop();
  ActivityRecord r = std::move(*open_);
  open_.reset();
  // Normally the day limit has split a long signal already; a clock that
  // jumped (a suspended machine) is split here, a day at a time.
  const QDateTime end = now_();
  qint64 left = std::max<qint64>(r.start.msecsTo(end), 0);
  do {
    r.durationMs = std::min(left, MaxRecordMs);
    left -= r.durationMs;
    keep(r);
    r.start = r.start.addMSecs(r.durationMs);
  } while (left > 0);
}

void ActivityRecorder::keep(const ActivityRecord& r) {
  if (log_ && !logFailed_) {
    // A log that cannot be written is said once; the records still reach
    // the picture.
    bool written = false;
    gate_.enter([&] {
      log_->append(r);
      written = true;
    });
    logFailed_ = !written;
  }
  emit recorded(r);
}
