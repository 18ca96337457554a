// The program on the simulated radio behind a line that paces the writes as a
// 9600-baud line does (support/PacedPort.h), with the link's real pauses and
// the main window shown:
// - a click on ">": the time until both tuning frames are on the wire and the
//   link's pauses after them are over (the click's handler returns), and until
//   the display has painted the new frequency after the radio's
//   acknowledgement; both as a ratio to the line's floor for the pair (two
//   5-byte frames take 10.4 ms at 9600 baud, plus the two 5 ms pauses the bus
//   needs: 20.4 ms). The acknowledgement itself cannot come before 23.6 ms
//   (the radio answers 3 ms after the pair and its frame takes 5.2 ms), and
//   its chunk is handed on after the receiver's 1 ms pause: 24.6 ms, or 1.21
//   times the pair's floor. On the simulated radio the display comes about
//   2.5 ms later than that, and not through the program: the two echoes and
//   the answer reach it in reads of one to five bytes, each after the
//   receiver's 1 ms pause, and the reads that fell due while the click's
//   handler held the line are still handed over one by one, where a driver
//   would hand over everything that had arrived in one read;
// - the scanner at its fastest speed (a tick every 100 ms): the processor
//   time one tick costs (the tuning, the echo and the acknowledgement read
//   back, the display), over what the same station costs connected and idle.
//   The timer sets the rate, so the rate tells nothing; the processor time
//   does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/Station.h"
#include "panel/FrequencyText.h"
#include "protocol/Checksum.h"
#include "sim/SimulatedRadio.h"
#include "support/BenchSupport.h"
#include "support/PacedPort.h"
#include "support/RecordingPrompter.h"
#include "ui/FrontPanelLayout.h"
#include "ui/MainWindow.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFloorMs = 2 * 5 * 10 / 9.6 + 2 * 5;  // 20.4 ms
constexpr double kFramesGoal = 1.05;
// The acknowledgement's own floor (24.6 ms) with the same 5 % allowance.
constexpr double kDisplayGoal = (2 * 5 * 10 / 9.6 + 5 + 3 + 5 * 10 / 9.6 + 1) / kFloorMs * 1.05;
constexpr double kTickMs = 100;
// 2 % of the tick, the simulated radio's own work on the same thread included:
// a night's scanning must leave the machine idle.
constexpr double kTickCpuGoalMs = 2;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Adds the processor time the program spends in the line's events (received
// bytes, CTS) to a sum.
void accountLineEvents(ComPort& line, double& sum) {
  line.onBytesReceived = [&sum, handle = line.onBytesReceived](int count) {
    const double cpu0 = threadCpuSeconds();
    handle(count);
    sum += threadCpuSeconds() - cpu0;
  };
  line.onCtsChanged = [&sum, handle = line.onCtsChanged](bool on) {
    const double cpu0 = threadCpuSeconds();
    handle(on);
    sum += threadCpuSeconds() - cpu0;
  };
}

// Notes when the display paints while it shows a given text.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(DotMatrixDisplay* display) : display_(display) {
    display_->installEventFilter(this);
  }
  void expect(const QString& text) {
    expected_ = text;
    painted_ = false;
  }
  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == display_ && event->type() == QEvent::Paint && display_->text() == expected_)
      painted_ = true;
    return false;
  }

 private:
  DotMatrixDisplay* display_;
  QString expected_;
  bool painted_ = false;
};

// The station as the window program builds it on "SIM", its line paced.
struct OnPacedLine {
  SimulatedRadio sim;
  PacedPort line{sim};
  RecordingPrompter prompter;
  Station station{line, prompter};  // the link's real pauses
  MainWindow window{station.panel()};
  Radio& radio = station.radio();
  OperatorActions& actions = station.panel().actions();
  DotMatrixDisplay* display = window.controls().display;

  OnPacedLine() {
    sim.setKeepsWireLog(false);  // as the program runs it
    sim.setActiveChannels({});   // no carrier holds the scanner
    station.setPortNames({QStringLiteral("SIM")});
    window.show();
    actions.choosePort(QStringLiteral("SIM"), 0);
    actions.enterCarrierSquelch();
    settle(100);
  }
  static void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

void BM_StepUpToDisplay(benchmark::State& state) {
  OnPacedLine s;
  PaintWatch watch(s.display);
  std::vector<double> frames, shown;
  for (auto _ : state) {
    const QString expected = frequencyText(s.radio.rxHz() + s.radio.stepHz());
    watch.expect(expected);
    const long long writes = s.line.writes();
    bool late = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { late = true; });

    const Clock::time_point click = Clock::now();
    s.window.controls().stepUpButton->click();
    const Clock::time_point returned = Clock::now();
    watchdog.start(1000);
    while (!watch.painted() && !late)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const Clock::time_point painted = Clock::now();

    if (s.line.writes() != writes + 2) {
      state.SkipWithError("the click did not send the tuning pair");
      break;
    }
    if (late) {
      state.SkipWithError("the display never showed the new frequency");
      break;
    }
    frames.push_back(ms(returned - click));
    shown.push_back(ms(painted - click));
    state.SetIterationTime(ms(painted - click) / 1000.0);
    OnPacedLine::settle(30);  // let the bus fall quiet before the next click
  }
  state.counters["frames_ms"] = median(frames);
  state.counters["display_ms"] = median(shown);
  state.counters["frames_ratio"] = median(frames) / kFloorMs;
  state.counters["display_ratio"] = median(shown) / kFloorMs;
  state.counters["frames_ratio_max"] =
      frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()) / kFloorMs;
  char label[128];
  std::snprintf(label, sizeof label, "medians; goal: frames_ratio <= %.2f, display_ratio <= %.2f",
                kFramesGoal, kDisplayGoal);
  state.SetLabel(label);
}
BENCHMARK(BM_StepUpToDisplay)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ScanTickCpu(benchmark::State& state) {
  OnPacedLine s;
  if (s.radio.scanIntervalMs() != kTickMs) {
    state.SkipWithError("the scanner is not at its fastest speed");
    return;
  }
  const int ticks = static_cast<int>(state.range(0));
  double scanCpu = 0, idleCpu = 0, scanWall = 0, idleWall = 0, lineEventsCpu = 0;
  accountLineEvents(s.line, lineEventsCpu);
  long long tunings = 0;
  for (auto _ : state) {
    // The same station connected and idle: its timers and the window.
    double cpu0 = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    OnPacedLine::settle(2000);
    idleCpu += processCpuSeconds() - cpu0;
    idleWall += wall.nsecsElapsed() / 1e9;

    const long long writes = s.line.writes();
    cpu0 = processCpuSeconds();
    wall.start();
    s.actions.toggleScan();
    OnPacedLine::settle(static_cast<int>(ticks * kTickMs));
    s.actions.toggleScan();
    OnPacedLine::settle(50);  // the last tick's acknowledgement
    scanCpu += processCpuSeconds() - cpu0;
    const double seconds = wall.nsecsElapsed() / 1e9;
    scanWall += seconds;
    tunings += (s.line.writes() - writes) / 2;
    state.SetIterationTime(seconds);
  }
  if (tunings == 0) {
    state.SkipWithError("the scanner tuned nothing");
    return;
  }
  const double idleRate = idleCpu / idleWall;
  const double perTickMs = (scanCpu - idleRate * scanWall) * 1000 / static_cast<double>(tunings);
  state.counters["tunings"] = static_cast<double>(tunings);
  state.counters["cpu_ms_per_tick"] = perTickMs;
  state.counters["tick_budget_percent"] = perTickMs / kTickMs * 100;
  // Of that, what the line's events cost (the chunks read back, CTS).
  state.counters["line_events_ms_per_tick"] = lineEventsCpu * 1000 / static_cast<double>(tunings);
  state.counters["idle_core_percent"] = idleRate * 100;
  char label[96];
  std::snprintf(label, sizeof label, "goal: cpu_ms_per_tick <= %.1f", kTickCpuGoalMs);
  state.SetLabel(label);
}
BENCHMARK(BM_ScanTickCpu)
    ->Arg(100)
    ->ArgName("ticks")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(uiFont());
  buildCrcTable(CrcSeed);
  return runBenchmarks(argc, argv);
}
