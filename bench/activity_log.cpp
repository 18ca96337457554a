// Reading the day's part of the activity log, as the program does each time
// it opens the channel table (at every start), from a log kept for 2, 30 and
// 365 days at 2 000 signals a day (the last about 35 MB): the log is never
// cut, so the start must not slow down as it grows. The reader goes back a
// day before the day asked for (for a clock set back), so the two-day log,
// the shortest of a station in daily use, is the base: each case reports its
// median, and the longer logs their ratio to it. The records read are
// checked against the count written for the day.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "radio/ActivityLog.h"
#include "support/BenchSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFlatGoal = 1.5;  // the year-long log against the two-day one
constexpr int kSignalsPerDay = 2000;
constexpr int kBaseDays = 2;
const QDateTime kToday(QDate(2026, 12, 17), QTime(0, 0));

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// A log of `days` days up to now (midday today), written once per size.
QString logOf(int days) {
  const QString path = folder().path() + QStringLiteral("/activity-%1.csv").arg(days);
  if (QFile::exists(path)) return path;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QByteArray(ActivityLog::Header) + '\n');
  const QDateTime first = kToday.addDays(1 - days);
  const qint64 spacingMs = 86400000 / kSignalsPerDay;
  const qint64 count = qint64(days - 1) * kSignalsPerDay + kSignalsPerDay / 2;
  QByteArray chunk;
  for (qint64 i = 0; i < count; ++i) {
    const ActivityRecord r{first.addMSecs(i * spacingMs),
                           433000000u + std::uint32_t(i % 40) * 25000u, 3200,
                           i % 3 ? TunedSource::Vfo : TunedSource::Memory,
                           i % 3 ? QString() : QStringLiteral("Repeater, hill")};
    chunk += ActivityLog::line(r) + '\n';
    if (chunk.size() > (1 << 20)) {
      f.write(chunk);
      chunk.clear();
    }
  }
  f.write(chunk);
  return path;
}

void BM_ReadTheDay(benchmark::State& state) {
  const int days = int(state.range(0));
  const QString path = logOf(days);
  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const std::vector<ActivityRecord> records = ActivityLog::read(path, kToday);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (int(records.size()) != kSignalsPerDay / 2) {
      state.SkipWithError("the day's records are not all there");
      return;
    }
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
  }
  state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
  reportAgainstBase(state, "read", times, "median_us", kBaseDays, "ratio_to_2_days", kFlatGoal);
}
BENCHMARK(BM_ReadTheDay)
    ->Arg(kBaseDays)
    ->Arg(30)
    ->Arg(365)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return runBenchmarks(argc, argv);
}
