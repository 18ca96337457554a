// The channel table at exactly 10, 1 000 and 100 000 records, each time a
// fresh copy of a prepared table (every tenth stored record deleted, as in a
// table in use), worked through the operator's actions with the grid's model
// attached, as the memory window does:
// - "Add": the VFO stored as a new record;
// - the recall: a row chosen in the grid, then recalled (its two frequencies
//   read and tuned; the port is a recording fake and the link's pauses are
//   left out, so that the figure is the table's and the model's own cost);
// - opening the table as the program does at start, and the rows a grid
//   shows read from the model (the model finds the rest of a large table's
//   rows after that, once the event loop is free; that is not timed here).
// None of them may grow with the table: each reports its median, and the
// 1 000 and 100 000 cases their ratio to the 10 case. Only the operation is
// timed; the CPU column also counts the copying and opening around it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Station.h"
#include "panel/ChannelTableModel.h"
#include "radio/ChannelTable.h"
#include "support/BenchSupport.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFlatGoal = 1.5;  // the 100 000 case against the 10 case
// The rows read from the grid after opening: its first ten. At its designed
// size the grid shows twenty, which the ten-record table cannot fill; every
// size reads the same rows, so that the comparison is of the table's size
// alone.
constexpr int kShownRows = 10;

QTemporaryDir& scratch() {
  static QTemporaryDir dir;
  return dir;
}

// The path of a table of exactly n live records, made once per size. It holds
// n + n/9 stored records, of which every tenth is deleted.
QString referenceTable(int n) {
  static std::map<int, QString> made;
  auto it = made.find(n);
  if (it != made.end()) return it->second;
  const QString dir = scratch().path() + QStringLiteral("/t%1").arg(n);
  QDir().mkpath(dir);
  ChannelTable t;
  t.setDirectory(dir);
  t.create();
  t.open();
  const int stored = n + n / 9;
  std::vector<ChannelTable::Record> records(static_cast<std::size_t>(stored));
  for (int i = 0; i < stored; ++i) {
    auto& r = records[static_cast<std::size_t>(i)];
    r.ch = QString::number(i);
    r.rxfreq = r.txfreq = QString::number(433000000 + (i % 80) * 12500);
    r.title = QStringLiteral("Channel %1").arg(i);
  }
  t.appendAll(records);
  // From the end, so that a record's row is still its stored number.
  for (int i = stored - 1; i >= 0; --i) {
    if (i % 10 != 9) continue;
    t.setCurrent(i);
    t.deleteCurrent();
  }
  if (t.count() != n) std::fprintf(stderr, "table of %d holds %d records\n", n, t.count());
  t.close();
  return made[n] = dir + QLatin1Char('/') + QLatin1String(ChannelTable::FileName);
}

// A fresh copy of the reference table of n records.
QString freshCopy(int n) {
  const QString work = scratch().path() + QStringLiteral("/work.dbf");
  QFile::remove(work);
  QFile::copy(referenceTable(n), work);
  // The copy's pages reach the disk here, not during the timed write that
  // follows: otherwise the kernel's throttling of a writer with much unwritten
  // data would bill the copy of a large table to the Add.
  QFile copy(work);
  if (copy.open(QIODevice::ReadOnly)) ::fsync(copy.handle());
  return work;
}

// The station with its table and the grid's model, its port open.
struct Desk {
  FakeComPort port;
  RecordingPrompter prompter;
  Station station{port, prompter, [](int) {}};
  Radio& radio = station.radio();
  OperatorActions& actions = station.panel().actions();
  ChannelTable& table = radio.channelTable();
  std::unique_ptr<ChannelTableModel> grid = std::make_unique<ChannelTableModel>(table);

  Desk() {
    station.setPortNames({QStringLiteral("COM1")});
    actions.choosePort(QStringLiteral("COM1"), 0);
  }
  void open(const QString& file) {
    table.close();
    station.openChannelTableFile(file);
  }
  // What a grid reads for the rows it shows.
  void readShownRows() {
    const int rows = std::min(grid->rowCount(), kShownRows);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < ChannelTableModel::SkipColumn; ++c)
        benchmark::DoNotOptimize(grid->data(grid->index(r, c)));
      benchmark::DoNotOptimize(
          grid->data(grid->index(r, ChannelTableModel::SkipColumn), Qt::CheckStateRole));
    }
  }
};

double us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Reports the median of a run, and for a larger table its ratio to the
// 10-record case of the same benchmark run before it.
void report(benchmark::State& state, const std::string& name, const std::vector<double>& times) {
  reportAgainstBase(state, name, times, "median_us", 10, "ratio_to_10", kFlatGoal);
}

// The first Adds of a session on a fresh table: each iteration opens a fresh
// copy and stores five channels, each timed. The first one after opening a
// large table finds the processor's caches full of the table's data rather
// than the program's, and pays for it (about twice the time at 100 000
// records, whatever the code does); its median is shown beside the others.
void BM_Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kAddsPerOpen = 5;
  Desk desk;
  std::vector<double> times;
  std::vector<double> firstTimes;
  for (auto _ : state) {
    desk.open(freshCopy(n));
    if (desk.table.count() != n) {
      state.SkipWithError("the fresh table has the wrong size");
      return;
    }
    Clock::duration total{};
    for (int k = 0; k < kAddsPerOpen; ++k) {
      const Clock::time_point start = Clock::now();
      desk.actions.addChannel();
      const Clock::duration took = Clock::now() - start;
      if (desk.table.count() != n + k + 1) {
        state.SkipWithError("Add stored nothing");
        return;
      }
      total += took;
      times.push_back(us(took));
      if (k == 0) firstTimes.push_back(us(took));
    }
    state.SetIterationTime(us(total) / 1e6 / kAddsPerOpen);
  }
  report(state, "add", times);
  state.counters["first_after_open_us"] = median(firstTimes);
}
BENCHMARK(BM_Add)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(300)->Unit(
    benchmark::kMicrosecond);

void BM_Recall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desk desk;
  desk.open(freshCopy(n));  // the recall only reads: one fresh copy serves
  std::mt19937 random(1);
  std::uniform_int_distribution<int> row(0, n - 1);
  std::vector<double> times;
  times.reserve(1 << 16);
  for (auto _ : state) {
    const int chosen = row(random);
    desk.port.clear();  // the fake's record of the frames
    const Clock::time_point start = Clock::now();
    desk.actions.selectChannel(chosen);
    desk.actions.recallChannel();
    const Clock::duration took = Clock::now() - start;
    state.SetIterationTime(us(took) / 1e6);
    times.push_back(us(took));
  }
  if (desk.port.writes.size() != 2 || !desk.prompter.boxes.isEmpty()) {
    state.SkipWithError("the recall did not tune the channel");
    return;
  }
  report(state, "recall", times);
}
BENCHMARK(BM_Recall)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(20000)->Unit(
    benchmark::kMicrosecond);

void BM_OpenForGrid(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Desk desk;
  const QString file = freshCopy(n);  // opening only reads: one fresh copy serves
  // Counting the records reads every one of them: done once, here, and not
  // between the timed opens, each of which it would hand caches full of the
  // whole table (at 100 000 records that alone made the open look twice as
  // slow as at 10).
  desk.open(file);
  if (desk.table.count() != n) {
    state.SkipWithError("the table has the wrong size");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    desk.table.close();
    const Clock::time_point start = Clock::now();
    desk.open(file);
    desk.readShownRows();
    const Clock::duration took = Clock::now() - start;
    if (!desk.table.isOpen()) {
      state.SkipWithError("the table did not open");
      return;
    }
    state.SetIterationTime(us(took) / 1e6);
    times.push_back(us(took));
  }
  report(state, "open", times);
}
BENCHMARK(BM_OpenForGrid)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return runBenchmarks(argc, argv);
}
