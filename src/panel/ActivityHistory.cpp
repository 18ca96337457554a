#include "panel/ActivityHistory.h"

#include <algorithm>

void ActivityHistory::clear() {
  channels_.clear();
  records_.clear();
  revision.set(revision() + 1);
}

void ActivityHistory::add(const ActivityRecord& r) {
  if (records_.size() >= MaxRecords)
    records_.erase(records_.begin(), records_.begin() + std::ptrdiff_t(MaxRecords / 4));
  records_.push_back(r);
  auto at = std::lower_bound(channels_.begin(), channels_.end(), r.hz,
                             [](const HeardChannel& c, std::uint32_t hz) { return c.hz < hz; });
  if (at == channels_.end() || at->hz != r.hz) {
    HeardChannel heard;
    heard.hz = r.hz;
    at = channels_.insert(at, heard);
  }
  ++at->hits;
  at->totalMs += r.durationMs;
  if (!at->lastHeard.isValid() || r.start >= at->lastHeard) {
    at->lastHeard = r.start;
    if (!r.title.isEmpty()) at->title = r.title;
  }
  revision.set(revision() + 1);
}

void ActivityHistory::add(const std::vector<ActivityRecord>& records) {
  const int before = revision();
  for (const ActivityRecord& r : records) add(r);
  // One change for the lot, as far as listeners can tell.
  if (revision() != before) revision.set(before + 1);
}

QString activityLabel(std::uint32_t hz) { return QString::number(hz / 1e6, 'f', 4); }

QString durationText(qint64 ms) {
  if (ms < 60'000) return QStringLiteral("%1 s").arg(ms / 1000.0, 0, 'f', 1);
  const qint64 s = ms / 1000;
  if (s < 3600)
    return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
}

Rgb recencyColor(qint64 ageMs) {
  constexpr qint64 minute = 60'000;
  if (ageMs <= minute) return 0xFFE0302A;        // red
  if (ageMs <= 10 * minute) return 0xFFF08A24;   // orange
  if (ageMs <= 60 * minute) return 0xFFE8C81E;   // yellow
  if (ageMs <= 360 * minute) return 0xFF3FA34D;  // green
  return 0xFF8C9199;                             // grey
}

std::vector<ActivityBar> activityBars(const ActivityHistory& history, bool byHits,
                                      const QDateTime& now) {
  std::vector<ActivityBar> bars;
  bars.reserve(history.channels().size());
  for (const HeardChannel& c : history.channels()) {
    ActivityBar b;
    b.hz = c.hz;
    b.label = activityLabel(c.hz);
    b.value = byHits ? double(c.hits) : double(c.totalMs) / 1000.0;
    b.color = recencyColor(c.lastHeard.msecsTo(now));
    b.details =
        QStringLiteral("%1 MHz%2\n%3 %4, %5 on air\nlast heard %6")
            .arg(b.label, c.title.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + c.title)
            .arg(c.hits)
            .arg(c.hits == 1 ? QStringLiteral("signal") : QStringLiteral("signals"),
                 durationText(c.totalMs),
                 c.lastHeard.toString(c.lastHeard.date() == now.date()
                                          ? QStringLiteral("HH:mm:ss")
                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    bars.push_back(std::move(b));
  }
  return bars;
}

std::vector<ActivityRow> activityRows(const ActivityHistory& history, const QDateTime& from,
                                      const QDateTime& to) {
  std::vector<ActivityRow> rows;
  rows.reserve(history.channels().size());
  for (const HeardChannel& c : history.channels())
    rows.push_back(ActivityRow{c.hz, activityLabel(c.hz), {}});
  for (const ActivityRecord& r : history.records()) {
    const QDateTime end = r.start.addMSecs(r.durationMs);
    if (end < from || r.start >= to) continue;
    auto row = std::lower_bound(rows.begin(), rows.end(), r.hz,
                                [](const ActivityRow& a, std::uint32_t hz) { return a.hz < hz; });
    if (row != rows.end() && row->hz == r.hz) row->periods.emplace_back(r.start, end);
  }
  return rows;
}
