// Cost of the receive handler (reading the chunk, DTR follow-up, the six
// status checks and the traffic log line shown in the log pane) against what a
// saturated 9600-baud line can deliver: at most 960 bytes a second, that is
// 960 one-byte chunks or 192 five-byte chunks. The handler's own 1 ms pause is
// left out (it sleeps, it costs no processor time).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/Rig.h"
#include "link/crc.h"
#include "shell/TForm1.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"

namespace {

struct Setup {
  FakeComPort port;
  RecordingPrompter prompter;
  Rig rig{port, prompter, [](int) {}};
  TForm1 form{rig};
  Setup() {
    port.open();
    form.show();
    rig.panel.TermVisible.set(true);
  }
};

void rxChunks(benchmark::State& state, std::vector<std::uint8_t> chunk, int chunksPerSecond) {
  Setup s;
  for (auto _ : state) {
    s.port.receive(chunk);
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations());
  // Share of one core that a saturated line takes, in per cent: the time of
  // one chunk times the chunks a second, times 100.
  state.counters["line_share_percent"] = benchmark::Counter(
      static_cast<double>(state.iterations()) / (chunksPerSecond * 100.0),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RxOneByteChunks(benchmark::State& state) { rxChunks(state, {0x50}, 960); }
void BM_RxFiveByteChunks(benchmark::State& state) {
  rxChunks(state, {0x01, 0x00, 0x01, 0x1D, 0xDC}, 192);
}
BENCHMARK(BM_RxOneByteChunks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RxFiveByteChunks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BuildCrcTable(CrcSeed);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
