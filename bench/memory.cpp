// The channel table at 10, 1 000 and 100 000 records: "Add" and the recall's
// read must cost the same at every size, and opening the table for the grid
// (which reads only the rows it shows) must stay quick for a large table.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <random>

#include "panel/ChannelTableModel.h"
#include "radio/ChannelTable.h"

namespace {

QTemporaryDir& scratch() {
  static QTemporaryDir dir;
  return dir;
}

void addRecord(ChannelTable& t, int n) {
  t.append();
  t.setField(ChannelTable::RXFREQ, QString::number(433000000 + n * 12500));
  t.setField(ChannelTable::TXFREQ, QString::number(433000000 + n * 12500));
  t.setField(ChannelTable::CH, QString::number(t.count()));
  t.post();
}

// A directory holding a table of n records, made once per size; every tenth
// record is deleted so the table has holes as one in use would.
QString tableOf(int n) {
  static std::map<int, QString> made;
  auto it = made.find(n);
  if (it != made.end()) return it->second;
  const QString dir = scratch().path() + QStringLiteral("/t%1").arg(n);
  const QString ref = dir + QStringLiteral("/reference");
  QDir().mkpath(ref);
  ChannelTable t;
  t.setDirectory(ref);
  t.create();
  t.open();
  for (int i = 0; i < n + n / 9; ++i) addRecord(t, i);
  for (int i = t.count() - 1; i >= 0; i -= 10) {
    t.setCurrent(i);
    t.deleteCurrent();
  }
  t.close();
  made[n] = dir;
  return dir;
}

// A fresh copy of the reference table for benchmarks that write.
QString freshCopy(int n) {
  const QString dir = tableOf(n);
  const QString work = dir + QStringLiteral("/work");
  QDir().mkpath(work);
  QFile::remove(work + QStringLiteral("/channel.dbf"));
  QFile::copy(dir + QStringLiteral("/reference/channel.dbf"),
              work + QStringLiteral("/channel.dbf"));
  return work;
}

void BM_Add(benchmark::State& state) {
  ChannelTable t;
  t.setDirectory(freshCopy(int(state.range(0))));
  t.open();
  int i = 0;
  for (auto _ : state) addRecord(t, i++);
  state.counters["records"] = t.count();
}

void BM_Recall(benchmark::State& state) {
  ChannelTable t;
  t.setDirectory(tableOf(int(state.range(0))) + QStringLiteral("/reference"));
  t.open();
  std::mt19937 random(1);
  std::uniform_int_distribution<int> row(0, t.count() - 1);
  for (auto _ : state) {
    t.setCurrent(row(random));
    benchmark::DoNotOptimize(t.field(ChannelTable::RXFREQ));
    benchmark::DoNotOptimize(t.field(ChannelTable::TXFREQ));
  }
}

void BM_OpenForGrid(benchmark::State& state) {
  const QString dir = tableOf(int(state.range(0))) + QStringLiteral("/reference");
  for (auto _ : state) {
    ChannelTable t;
    t.setDirectory(dir);
    t.open();
    ChannelTableModel model(t);
    const int shown = std::min(model.rowCount(), 10);
    for (int r = 0; r < shown; ++r)
      for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(model.data(model.index(r, c)));
  }
}

}  // namespace

BENCHMARK(BM_Add)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recall)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenForGrid)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
