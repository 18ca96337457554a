#pragma once
// The program's station on a recording fake port, with the link's pauses
// recorded instead of slept, and helpers to reach its parts.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "app/Station.h"
#include "protocol/Checksum.h"
#include "protocol/FrameBuilders.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"

struct StationHarness {
  FakeComPort port;
  RecordingPrompter prompter;
  QStringList sleeps;
  Station station{port, prompter, [this](int ms) {
                    sleeps << QString::number(ms);
                    port.calls << QStringLiteral("sleep %1").arg(ms);
                  }};
  Radio& radio = station.radio();
  BusLink& link = station.link();
  PanelState& panel = station.panel().state();
  OperatorActions& actions = station.panel().actions();

  // Runs f as an event of the program: a PlatformError shows as an error box.
  void run(const std::function<void()>& f) { station.gate().enter(f); }

  // A connected port in the given band with the connection's defaults, the
  // recordings cleared.
  void connectBand(bool uhf = true) {
    actions.chooseBand(uhf);
    panel.portEntries.set(portEntriesNamed({QStringLiteral("COM1"), QStringLiteral("COM2")}));
    actions.choosePort(QStringLiteral("COM2"), 1);
    port.clear();
    sleeps.clear();
    prompter.boxes.clear();
  }
  // Frames as hex strings, as the radio would see them.
  static QString hex(const Frame& f) { return FakeComPort::hex(f.data(), 5); }
};

class StationTest : public ::testing::Test, public StationHarness {};

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
  return os << s.toStdString();
}
inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
  return os << l.join(QStringLiteral(" | ")).toStdString();
}
