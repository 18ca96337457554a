#pragma once
// What the scanner heard, as the activity picture shows it: per channel the
// number of signals, their time on air and when the last one was heard, and
// each signal's period for the timeline. It starts from the day's log and
// takes each new record as it is made.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

#include "panel/Colors.h"
#include "panel/Observable.h"
#include "radio/ActivityLog.h"

struct HeardChannel {
  std::uint32_t hz = 0;
  int hits = 0;
  qint64 totalMs = 0;
  QDateTime lastHeard;  // the start of the last signal
  QString title;        // the last memory channel title heard on it
};

// One bar of the chart: a channel, its height in the chosen measure, its
// colour for how recently it was heard, and what hovering over it tells.
struct ActivityBar {
  std::uint32_t hz = 0;
  QString label;
  double value = 0;
  Rgb color = 0;
  QString details;
};

// One row of the timeline: a channel and its busy periods.
struct ActivityRow {
  std::uint32_t hz = 0;
  QString label;
  std::vector<std::pair<QDateTime, QDateTime>> periods;
};

class ActivityHistory {
 public:
  // The timeline's records kept at most: a busy night makes tens of
  // thousands. Past it, the oldest quarter goes (the bars keep counting
  // them).
  static constexpr std::size_t MaxRecords = 40000;

  void clear();
  void add(const ActivityRecord& record);
  void add(const std::vector<ActivityRecord>& records);

  // The channels heard, by frequency, and every record in the order made.
  const std::vector<HeardChannel>& channels() const { return channels_; }
  const std::vector<ActivityRecord>& records() const { return records_; }

  // Counts every change, so that a picture knows when to draw again.
  Observable<int> revision;

 private:
  std::vector<HeardChannel> channels_;
  std::vector<ActivityRecord> records_;
};

// The chart's bars: one per channel heard, by frequency; the height the time
// on air in seconds, or the number of signals.
std::vector<ActivityBar> activityBars(const ActivityHistory& history, bool byHits,
                                      const QDateTime& now);
// The timeline's rows for the periods that touch [from, to), one per channel
// heard, by frequency.
std::vector<ActivityRow> activityRows(const ActivityHistory& history, const QDateTime& from,
                                      const QDateTime& to);
// How recently a channel was heard, as a colour: red within the minute,
// orange within ten, yellow within the hour, green within six, grey before.
Rgb recencyColor(qint64 ageMs);
// "433.5000" for 433 500 000 Hz.
QString activityLabel(std::uint32_t hz);
// "3 min 20 s", "12.4 s", "2 h 05 min".
QString durationText(qint64 ms);
