// CHIRP channel lists in and out of the channel table: a file of 10 000 and
// of 100 000 channels imported into a new table, and the table exported
// again. The aim: under a second each for 10 000, and linear growth, so that
// 100 000 take under ten times as long.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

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

void BM_Import(benchmark::State& state) {
  const int channels = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Setting s(channels);
    state.ResumeTiming();
    const ChannelImport import = importChirpFile(s.table, s.list);
    if (import.added != channels) state.SkipWithError("not every channel was added");
  }
  state.counters["channels_per_s"] =
      benchmark::Counter(double(channels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export(benchmark::State& state) {
  const int channels = int(state.range(0));
  Setting s(channels);
  importChirpFile(s.table, s.list);
  const QString out = s.dir.filePath("out.csv");
  for (auto _ : state) {
    const ChannelExport exported = exportChirpFile(s.table, out);
    if (exported.written != channels) state.SkipWithError("not every channel was written");
  }
  state.counters["channels_per_s"] =
      benchmark::Counter(double(channels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return runBenchmarks(argc, argv);
}
