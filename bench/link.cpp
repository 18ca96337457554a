// Cost of the receive handler (reading the chunk, DTR follow-up, the six
// status checks and the traffic log line, shown in the visible log pane)
// against what a saturated 9600-baud line delivers: at most 960 bytes a
// second, that is 960 one-byte chunks or 192 five-byte chunks. Each run feeds
// one second of such a line in real time and reports the processor time the
// program used as a share of that second. The handler's own 1 ms pause is
// left out (it sleeps; it costs no processor time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>

#include "app/Station.h"
#include "protocol/Checksum.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"
#include "ui/MainWindow.h"

namespace {

struct Setup {
  FakeComPort port;
  RecordingPrompter prompter;
  Station station{port, prompter, [](int) {}};
  MainWindow window{station.panel()};
  explicit Setup(bool paneShown = true) {
    port.open();
    window.show();
    station.panel().state().logShown.set(paneShown);
  }
};

void saturatedLine(benchmark::State& state, std::vector<std::uint8_t> chunk, int chunksPerSecond,
                   bool paneShown = true) {
  Setup s(paneShown);
  const std::int64_t periodUs = 1000000 / chunksPerSecond;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu0 = std::clock();
    int sent = 0;
    QEventLoop loop;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(1);
    QObject::connect(&pace, &QTimer::timeout, [&] {
      // Catch up with the line's clock: a chunk every period.
      while (sent < chunksPerSecond &&
             static_cast<std::int64_t>(sent) * periodUs <= clock.nsecsElapsed() / 1000) {
        if (!chunk.empty()) s.port.receive(chunk);
        ++sent;
      }
      if (sent >= chunksPerSecond) loop.quit();
    });
    pace.start();
    loop.exec();
    QEventLoop settle;  // the pane's last update
    QTimer::singleShot(60, &settle, &QEventLoop::quit);
    settle.exec();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double wall = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(wall);
    state.counters["chunks"] = sent;
    state.counters["cpu_share_percent"] = 100.0 * cpu / wall;
  }
}

void BM_SaturatedLineOneByteChunks(benchmark::State& state) { saturatedLine(state, {0x50}, 960); }
void BM_SaturatedLineFiveByteChunks(benchmark::State& state) {
  saturatedLine(state, {0x01, 0x00, 0x01, 0x1D, 0xDC}, 192);
}
// The same second with the pacing timer alone and no chunk: the share the
// measurement itself costs, to subtract from the two above.
void BM_PacingAlone(benchmark::State& state) { saturatedLine(state, {}, 960); }
BENCHMARK(BM_PacingAlone)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
// The same with the log pane hidden: what the painting costs.
void BM_SaturatedLineOneByteChunksPaneHidden(benchmark::State& state) {
  saturatedLine(state, {0x50}, 960, false);
}
BENCHMARK(BM_SaturatedLineOneByteChunksPaneHidden)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturatedLineOneByteChunks)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturatedLineFiveByteChunks)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The handler alone, chunk after chunk as fast as it goes (the pane updated
// by its timer as in the program).
void BM_HandlerPerChunk(benchmark::State& state) {
  Setup s;
  const std::vector<std::uint8_t> chunk{0x01, 0x00, 0x01, 0x1D, 0xDC};
  for (auto _ : state) {
    s.port.receive(chunk);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HandlerPerChunk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  buildCrcTable(CrcSeed);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
