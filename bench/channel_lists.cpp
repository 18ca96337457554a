// CHIRP channel lists in and out of the channel table: a file of 10 000 and
// of 100 000 channels imported into a new table, and the table exported
// again. The aim: under a second each for 10 000, and linear growth, so that
// 100 000 take no more than ten times as long.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "radio/ChannelLists.h"
#include "radio/ChannelTable.h"
#include "support/BenchSupport.h"

namespace {

// A repeater list of the given length, as CHIRP writes one.
QByteArray repeaterList(int channels) {
  QByteArray csv =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
  for (int i = 0; i < channels; ++i) {
    const int khz = 430000 + (i % 3200) * 12 + (i % 2 ? 5 : 0);  // 430-468 MHz
    csv += QByteArray::number(i) + ",Repeater " + QByteArray::number(i) + "," +
           QByteArray::number(khz / 1000) + "." +
           QByteArray::number(khz % 1000).rightJustified(3, '0') +
           "000,-,7.600000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,12.50," +
           (i % 10 == 0 ? "S" : "") + ",50W,,,,,\r\n";
  }
  return csv;
}

struct Setting {
  QTemporaryDir dir;
  ChannelTable table;
  QString list;
  explicit Setting(int channels) {
    list = dir.filePath("list.csv");
    QFile f(list);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(repeaterList(channels));
    f.close();
    table.setDirectory(dir.path());
    table.create();
    table.open();
  }
};

using Clock = std::chrono::steady_clock;

constexpr int kSmall = 10000;
constexpr double kSmallGoalMs = 1000;  // 10 000 channels in under a second
constexpr double kGrowthGoal = 10;     // 100 000 in ten times that at most: linear

// The median time of a run, with the goal it is held to: for 10 000 channels
// the second, for 100 000 the ratio to the 10 000 case run before it.
void report(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
  state.counters["channels_per_s"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
  reportAgainstBase(state, name, ms, "median_ms", kSmall, "ratio_to_10000", kGrowthGoal,
                    "median_ms < " + std::to_string(int(kSmallGoalMs)));
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Import(benchmark::State& state) {
  const int channels = int(state.range(0));
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    Setting s(channels);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    const ChannelImport import = importChirpFile(s.table, s.list);
    times.push_back(msSince(start));
    if (import.added != channels) state.SkipWithError("not every channel was added");
  }
  report(state, "import", times);
}
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export(benchmark::State& state) {
  const int channels = int(state.range(0));
  Setting s(channels);
  importChirpFile(s.table, s.list);
  const QString out = s.dir.filePath("out.csv");
  std::vector<double> times;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const ChannelExport exported = exportChirpFile(s.table, out);
    times.push_back(msSince(start));
    if (exported.written != channels) state.SkipWithError("not every channel was written");
  }
  report(state, "export", times);
}
BENCHMARK(BM_Export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return runBenchmarks(argc, argv);
}
