// One operator session on the simulated radio, through the program as the
// desktop puts it together (the port set routing "SIM" to the simulator),
// against the wire log that session has always produced: the bytes the
// program writes and its DTR and RTS lines, action by action. What the
// simulated radio sends back, and when CTS moves, depends on timing and is
// left out; the program's reactions to it are not.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/PortSet.h"
#include "app/Station.h"
#include "support/RecordingPrompter.h"

namespace {

class SessionOnTheWire : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // One carrier that never drops, for the scanner to stop on.
    ports.simulator().setActiveChannels({{433112500, 1000, 0, 0}});
    ports.followBandChoice(station.panel().state().uhfSelected);
    station.openChannelTable(dir.path());
    prompter.boxes.clear();
  }

  // Waits until the line has been quiet for a while, then takes what the
  // action wrote into the record.
  void settle() {
    const auto& log = ports.simulator().wireLog();
    for (;;) {
      const auto before = log.size();
      QTest::qWait(80);
      if (log.size() == before && !ports.simulator().cts()) break;
    }
    for (; seen < log.size(); ++seen) {
      const WireEvent& e = log[seen];
      if (e.kind == WireEvent::Kind::Tx) {
        const QString text = e.text();
        record << text.mid(text.indexOf(QLatin1Char(' ')) + 1);
      } else if (e.kind == WireEvent::Kind::Lines && (e.dtr != dtr || e.rts != rts)) {
        dtr = e.dtr;
        rts = e.rts;
        record << QStringLiteral("DTR=%1 RTS=%2").arg(dtr ? 1 : 0).arg(rts ? 1 : 0);
      }
    }
  }

  void step(const char* label, const std::function<void(OperatorActions&)>& action) {
    record << QStringLiteral("# %1").arg(QLatin1String(label));
    action(station.panel().actions());
    settle();
  }

  // Whether the program has written these bytes since the last settle().
  bool wroteSinceSettled(const std::vector<std::uint8_t>& bytes) {
    const auto& log = ports.simulator().wireLog();
    for (std::size_t i = seen; i < log.size(); ++i)
      if (log[i].kind == WireEvent::Kind::Tx && log[i].bytes == bytes) return true;
    return false;
  }

  QTemporaryDir dir;
  PortSet ports;
  RecordingPrompter prompter;
  Station station{ports.port(), prompter};
  QStringList record;
  std::size_t seen = 0;
  bool dtr = false;
  bool rts = false;
};

TEST_F(SessionOnTheWire, WritesWhatItAlwaysHas) {
  using A = OperatorActions;
  station.setPortNames({QStringLiteral("COM1"), QStringLiteral("SIM")});
  step("connect SIM", [](A& a) {
    a.chooseBand(true);
    a.choosePort(QStringLiteral("SIM"), 1);
  });
  step("CSQ", [](A& a) { a.enterCarrierSquelch(); });
  step("step up", [](A& a) { a.stepUp(); });
  step("step down", [](A& a) { a.stepDown(); });
  step("wheel up", [](A& a) { a.wheelUp(); });
  step("shift -0.6", [](A& a) { a.setShift(2); });
  step("step up with shift", [](A& a) { a.stepUp(); });
  step("shift 0", [](A& a) { a.setShift(3); });
  step("step 12.5", [](A& a) { a.setStep(4); });
  step("step down 12.5", [](A& a) { a.stepDown(); });
  step("step 25", [](A& a) { a.setStep(3); });
  step("squelch 0", [](A& a) { a.setSquelch(0); });
  step("IF 12.5", [](A& a) { a.setIfWidth(2); });
  step("power 2", [](A& a) { a.setPower(2); });
  step("LAMP", [](A& a) { a.toggleLamp(); });
  step("KEY", [](A& a) { a.toggleKeyLight(); });
  step("RST", [](A& a) { a.reset(); });
  step("PTT on", [](A& a) { a.togglePtt(); });
  step("PTT off", [](A& a) { a.togglePtt(); });
  step("space down", [](A& a) { a.keyPressed(Qt::Key_Space); });
  // The release unkeys from a timer that bridges the keyboard's repeats, not
  // at once: the line is quiet until that timer fires, however long a loaded
  // machine keeps it waiting, so settle() waits for the PTT-off frame first.
  record << QStringLiteral("# space up");
  station.panel().actions().keyReleased(Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        return wroteSinceSettled({0x05, 0x01, 0x00, 0x57, 0xB3});
      },
      5000))
      << "no PTT off after the space bar was released";
  settle();
  step("MODEL", [](A& a) { a.queryModel(); });
  step("add channel", [](A& a) { a.addChannel(); });
  step("step up twice", [](A& a) {
    a.stepUp();
    a.stepUp();
  });
  step("recall", [](A& a) { a.recallChannel(); });
  step("V/M to VFO", [](A& a) { a.toggleVfoMemory(); });
  step("V/M to memory", [](A& a) { a.toggleVfoMemory(); });
  step("mem to VFO", [](A& a) { a.copyMemoryToVfo(); });
  step("HOME on", [](A& a) { a.togglePriorityWatch(); });
  step("HOME off", [](A& a) { a.togglePriorityWatch(); });
  step("speed 1 s", [](A& a) { a.setScanSpeed(3); });
  record << QStringLiteral("# SCAN until the carrier");
  station.panel().actions().toggleScan();
  ASSERT_TRUE(QTest::qWaitFor([this] { return station.radio().isSignalPresent(); }, 10000));
  settle();
  step("SCAN off", [](A& a) { a.toggleScan(); });
  step("step up off the carrier", [](A& a) { a.stepUp(); });
  step("close", [](A& a) { a.closePort(); });
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(" | ").toStdString();

  QFile file(QStringLiteral(RIBSCAN_SOURCE_DIR "/tests/app/session_wire_log.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList expected =
      QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < std::max(expected.size(), record.size()); ++i) {
    const QString want = i < expected.size() ? expected[i] : QStringLiteral("(end)");
    const QString got = i < record.size() ? record[i] : QStringLiteral("(end)");
    if (want != got) {
      ADD_FAILURE() << "line " << i + 1 << ": expected \"" << want.toStdString() << "\", got \""
                    << got.toStdString() << "\"";
      break;
    }
  }
}

}  // namespace
