// A night of scanning in a minute: 100 000 scan ticks on the simulated radio,
// its time running a hundred times faster, with the main window and its
// traffic log pane shown, as an operator leaves the program overnight. The
// resident memory before and after (once a warm-up has filled every buffer
// that is meant to fill) must not grow by more than 256 kB.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "app/Station.h"
#include "sim/SimulatedRadio.h"
#include "support/RecordingPrompter.h"
#include "ui/FrontPanelLayout.h"
#include "ui/MainWindow.h"
#include "ui/TrafficLogPane.h"

namespace {

constexpr int kWarmUpTicks = 20000;
constexpr int kSoakTicks = 100000;
constexpr double kGoalKb = 256;
// Simulated time runs this much faster: a tick every 100 ms is one every
// 0.2 ms.
constexpr int kSpeedUp = 500;
constexpr qint64 kTickUs = 100000;  // the fastest scan speed

double residentKb() {
  // Freed memory the allocator keeps is not growth.
  malloc_trim(0);
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  SimulatedRadio sim;
  sim.setSpeedUp(kSpeedUp);
  sim.setKeepsWireLog(false);  // as the program runs it
  RecordingPrompter prompter;
  // The link's pauses cost real time and no memory: they are left out.
  Station station(sim, prompter, [](int) {});
  MainWindow window(station.panel());
  window.show();
  Radio& radio = station.radio();
  OperatorActions& actions = station.panel().actions();
  station.setPortNames({QStringLiteral("SIM")});
  actions.choosePort(QStringLiteral("SIM"), 0);
  actions.enterCarrierSquelch();
  actions.toggleLog();  // the traffic log pane shown
  actions.toggleScan();

  // The scanner's own timer runs in real time and would tick only now and
  // then: the ticks come from here, one per 100 ms of simulated time, and
  // the events (replies, carriers, the pane's flush) run in between.
  TrafficLogPane* pane = window.controls().trafficLog;
  const auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      const qint64 due = sim.simulatedUs() + kTickUs;
      station.gate().enter([&] { radio.scanTick(); });
      while (sim.simulatedUs() < due) QCoreApplication::processEvents();
      // The pane takes new lines every 200 ms of the clock; here that is
      // every second tick.
      if (i % 2) pane->flush();
    }
  };

  run(kWarmUpTicks);
  const double before = residentKb();
  const qint64 logBefore = station.panel().state().trafficLog.lines().size();
  run(kSoakTicks);
  const double after = residentKb();
  std::printf("soak: %d scan ticks after %d warm-up ticks, traffic log pane shown\n", kSoakTicks,
              kWarmUpTicks);
  std::printf("resident before %.0f kB, after %.0f kB: growth %.0f kB (goal: under %.0f kB) %s\n",
              before, after, after - before, kGoalKb, after - before < kGoalKb ? "PASS" : "FAIL");
  std::printf("tuned to %.4f MHz at the end; log lines %lld\n", radio.tunedRxHz() / 1e6,
              static_cast<long long>(logBefore));
  actions.toggleScan();
  return 0;
}
