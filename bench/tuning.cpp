// Against the simulated radio, with the real pauses of the link:
// - a ">" click: the time until both tuning frames have been handed to the
//   port, and until the display shows the new frequency after the radio's
//   acknowledgement, as a ratio to the line's floor (two 5-byte frames take
//   10.4 ms on a 9600-baud line, plus the two 5 ms pauses the bus needs);
// - the scanner at its 100 ms setting over 200 ticks: tuned channels a second
//   against the ideal 10, and the processor time per tick.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>

#include "app/Station.h"
#include "panel/FrequencyText.h"
#include "protocol/Checksum.h"
#include "protocol/Messages.h"
#include "sim/SimulatedRadio.h"
#include "support/RecordingPrompter.h"

namespace {

constexpr double kFloorMs = 2 * 5 * 10 / 9.6 + 2 * 5;  // 20.4 ms

struct OnSimulator {
  SimulatedRadio sim;
  RecordingPrompter prompter;
  Station station{sim, prompter};
  Radio& radio = station.radio();
  PanelState& panel = station.panel().state();
  OperatorActions& actions = station.panel().actions();
  OnSimulator() {
    sim.setActiveChannels({});
    station.setPortNames({"SIM"});
    actions.choosePort("SIM", 0);
    actions.enterCarrierSquelch();
    settle(50);
  }
  void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

void BM_StepUpToDisplay(benchmark::State& state) {
  OnSimulator s;
  double framesMs = 0, displayMs = 0;
  for (auto _ : state) {
    const QString expected = frequencyText(s.radio.rxHz() + s.radio.stepHz());
    QElapsedTimer t;
    t.start();
    s.actions.stepUp();
    const double frames = t.nsecsElapsed() / 1e6;
    while (s.panel.displayText() != expected && t.elapsed() < 1000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    const double shown = t.nsecsElapsed() / 1e6;
    state.SetIterationTime(shown / 1000.0);
    framesMs += frames;
    displayMs += shown;
    s.settle(30);  // let the bus fall quiet before the next click
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames_ms"] = framesMs / n;
  state.counters["display_ms"] = displayMs / n;
  state.counters["frames_ratio_to_floor"] = framesMs / n / kFloorMs;
  state.counters["display_ratio_to_floor"] = displayMs / n / kFloorMs;
}
BENCHMARK(BM_StepUpToDisplay)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_ScanRate(benchmark::State& state) {
  OnSimulator s;
  for (auto _ : state) {
    int tuned = 0;
    s.sim.clearWireLog();
    const std::clock_t cpu0 = std::clock();
    QElapsedTimer t;
    t.start();
    s.actions.toggleScan();
    const int ticks = 200;
    QEventLoop loop;
    QTimer::singleShot(ticks * 100, &loop, &QEventLoop::quit);
    loop.exec();
    s.actions.toggleScan();
    const double seconds = t.nsecsElapsed() / 1e9;
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    for (const auto& e : s.sim.wireLog())
      if (e.kind == WireEvent::Kind::Tx && e.bytes.size() == 5 && e.bytes[0] == RxTuneKind) ++tuned;
    state.SetIterationTime(seconds);
    state.counters["channels_per_s"] = tuned / seconds;
    state.counters["ratio_to_ideal"] = tuned / seconds / 10.0;
    state.counters["cpu_ms_per_tick"] = cpu * 1000.0 / ticks;
  }
}
BENCHMARK(BM_ScanRate)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  buildCrcTable(CrcSeed);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
