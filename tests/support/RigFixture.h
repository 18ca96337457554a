#pragma once
// A Rig on a recording fake port, with sleeps recorded instead of slept.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/Rig.h"
#include "link/crc.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"

struct RigHarness {
  FakeComPort port;
  RecordingPrompter prompter;
  QStringList sleeps;
  Rig rig{port, prompter, [this](int ms) {
            sleeps << QString::number(ms);
            port.calls << QStringLiteral("sleep %1").arg(ms);
          }};

  // A connected port in the given band with the connection's defaults, the
  // recordings cleared.
  void connectBand(bool uhf = true) {
    rig.panel.UhfSelected.set(uhf);
    rig.panel.ComboBox1Items = QStringList{QStringLiteral("COM1"), QStringLiteral("COM2")};
    rig.panel.ComboBox1ItemIndex.set(1);
    rig.run([this] { rig.connection.ComboBox1Change(); });
    port.clear();
    sleeps.clear();
    prompter.boxes.clear();
  }
  // Frames as hex strings, as the radio would see them.
  static QString hex(const Frame& f) { return FakeComPort::hex(f.data(), 5); }
};

class RigTest : public ::testing::Test, public RigHarness {};

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
  return os << s.toStdString();
}
inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
  return os << l.join(QStringLiteral(" | ")).toStdString();
}
