// The program's station on the simulated radio: the whole road of tuning, PTT
// with its deferred power frame, the MODEL handshake and a scan.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/Station.h"
#include "panel/FrequencyText.h"
#include "protocol/FrameBuilders.h"
#include "sim/SimulatedRadio.h"
#include "support/RecordingPrompter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const Frame& f) { return Bytes(f.begin(), f.end()); }

class StationOnSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.setActiveChannels({});
    // Connected to "SIM" in the UHF band, as the operator's port choice does.
    panel.portEntries.set(portEntriesNamed({QStringLiteral("COM1"), QStringLiteral("SIM")}));
    actions.chooseBand(true);
    actions.choosePort(QStringLiteral("SIM"), 1);
    ASSERT_TRUE(sim.isOpen());
    sim.clearWireLog();
  }

  // Waits until the pred holds and the bus has gone quiet.
  bool settle(const std::function<bool()>& pred, int timeoutMs = 2000) {
    return QTest::qWaitFor([&] { return pred() && !sim.cts(); }, timeoutMs);
  }

  std::vector<Bytes> of(WireEvent::Kind kind) const {
    std::vector<Bytes> out;
    for (const auto& e : sim.wireLog())
      if (e.kind == kind) out.push_back(e.bytes);
    return out;
  }

  // Every byte handed to the program so far, however the line split them.
  Bytes received() const {
    Bytes all;
    for (const Bytes& read : of(WireEvent::Kind::Rx))
      all.insert(all.end(), read.begin(), read.end());
    return all;
  }

  // By the simulated radio's own clock: from the moment its report of the
  // carrier's going had reached the program to the program's next receive
  // tuning frame; -1 while either is still to come.
  qint64 pauseAfterTheCarrierWentMs() const {
    const auto endsWith = [](const Bytes& all, const Frame& f) {
      return all.size() >= f.size() &&
             std::equal(f.begin(), f.end(), all.end() - static_cast<std::ptrdiff_t>(f.size()));
    };
    Bytes stream;
    bool on = false;
    qint64 wentMs = -1;
    for (const auto& e : sim.wireLog()) {
      if (e.kind == WireEvent::Kind::Rx && wentMs < 0) {
        // A read never spans two frames: a frame is complete at the end of one.
        stream.insert(stream.end(), e.bytes.begin(), e.bytes.end());
        if (endsWith(stream, StatSignalOn)) on = true;
        if (on && endsWith(stream, StatSignalOff)) wentMs = e.ms;
      } else if (e.kind == WireEvent::Kind::Tx && wentMs >= 0 && e.bytes.size() == 5 &&
                 e.bytes[0] == RxTuneKind && e.bytes[3] == TuneFrameByte3) {
        return e.ms - wentMs;
      }
    }
    return -1;
  }

  // DTR rises before each burst of writes and falls with the first chunk
  // read after it: the line change right after that rx entry drops DTR.
  void expectDtrKeyedAroundEachBurst() const {
    const auto& log = sim.wireLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].kind != WireEvent::Kind::Tx || (i > 0 && log[i - 1].kind == WireEvent::Kind::Tx))
        continue;
      SCOPED_TRACE(log[i].text().toStdString());
      EXPECT_TRUE(log[i].dtr) << "DTR raised before the burst";
      std::size_t rx = i + 1;
      while (rx < log.size() && log[rx].kind != WireEvent::Kind::Rx) ++rx;
      ASSERT_LT(rx + 1, log.size());
      EXPECT_EQ(log[rx + 1].kind, WireEvent::Kind::Lines);
      EXPECT_FALSE(log[rx + 1].dtr) << "DTR dropped after the next chunk";
    }
  }

  SimulatedRadio sim;
  RecordingPrompter prompter;
  Station station{sim, prompter, threadSleep};
  Radio& radio = station.radio();
  PanelState& panel = station.panel().state();
  OperatorActions& actions = station.panel().actions();
};

TEST_F(StationOnSimulator, TuningIsAcknowledgedOnTheDisplayAndLogged) {
  station.gate().enter([this] { radio.tuneTo(433025000, 433025000, RadioMode::Vfo); });
  ASSERT_TRUE(settle([this] { return panel.displayText() == "433.0250"; }));
  EXPECT_EQ(panel.applicationTitle(), "433.0250 no signal");
  EXPECT_FALSE(radio.isAwaitingTuneAck());

  // The echo of the pair and the acknowledgement, in the pieces the line
  // brought them in; the log has a line for every read, its bytes in order.
  const Bytes expected{0x03, 0x24, 0x44, 0x3F, 0xCC, 0x02, 0x24, 0x44,
                       0x3F, 0x1A, 0x00, 0x00, 0x00, 0x1E, 0x57};
  EXPECT_EQ(received(), expected);
  const QStringList lines = panel.trafficLog.lines();
  ASSERT_EQ(lines.size(), 1 + qsizetype(of(WireEvent::Kind::Rx).size()));
  QString hex;
  for (qsizetype i = 1; i < lines.size(); ++i)
    hex += lines[i].section(QChar(0x2022), 0, 0).trimmed() + QLatin1Char(' ');
  EXPECT_EQ(hex.trimmed(), "03 24 44 3F CC 02 24 44 3F 1A 00 00 00 1E 57");
  expectDtrKeyedAroundEachBurst();
  EXPECT_FALSE(radio.isBusy());
  EXPECT_FALSE(panel.busyLamp());
}

TEST_F(StationOnSimulator, CsqThenStepUpShowsTheNewFrequencyInLime) {
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
  actions.enterCarrierSquelch();
  ASSERT_TRUE(settle([this] { return panel.displayText() == "433.0000"; }));
  actions.stepUp();
  ASSERT_TRUE(settle([this] { return panel.displayText() == "433.0250"; }));
  EXPECT_EQ(panel.displayColor(), Colors::lime);
  EXPECT_EQ(panel.applicationTitle(), "433.0250 no signal");
  EXPECT_EQ(of(WireEvent::Kind::Tx), (std::vector<Bytes>{bytesOf(MsgCsqMode),
                                                         {0x03, 0x24, 0x40, 0x3F, 0xF7},
                                                         {0x02, 0x24, 0x40, 0x3F, 0x21},
                                                         {0x03, 0x24, 0x44, 0x3F, 0xCC},
                                                         {0x02, 0x24, 0x44, 0x3F, 0x1A}}));
  expectDtrKeyedAroundEachBurst();
}

TEST_F(StationOnSimulator, PttReportIsFollowedByThePowerFrameWhenTheBusFallsFree) {
  actions.togglePtt();
  ASSERT_TRUE(settle([this] { return received().size() >= 10; }));
  EXPECT_TRUE(panel.transmitLamp());
  EXPECT_FALSE(radio.isPowerPending());
  // Keying at the power selector's start position chooses level 30 (1E).
  EXPECT_EQ(of(WireEvent::Kind::Tx),
            (std::vector<Bytes>{bytesOf(MsgPttOn), {0x00, 0x01, 0x1E, 0x56, 0xE9}}));
  expectDtrKeyedAroundEachBurst();
}

TEST_F(StationOnSimulator, ModelHandshakeGetsItsAnswer) {
  actions.queryModel();
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(" | ").toStdString();
  EXPECT_EQ(station.link().lastReceivedChar(), 'P');
  const Bytes followUp(MsgModelFollowUp.begin(), MsgModelFollowUp.end());
  EXPECT_EQ(of(WireEvent::Kind::Tx), (std::vector<Bytes>{bytesOf(MsgModelQuery), followUp}));
  ASSERT_TRUE(settle([this] { return received().size() >= 13; }));
  Bytes expected = bytesOf(MsgModelQuery);
  expected.push_back('P');
  expected.insert(expected.end(), followUp.begin(), followUp.end());
  EXPECT_EQ(received(), expected);
}

TEST_F(StationOnSimulator, ScannerStopsOnACarrierAndResumesWhenItGoes) {
  // 433.075 MHz carries a signal from now on for a little over two seconds.
  // A quarter of a second a channel leaves the radio's report time to come
  // back before the next step, even on a loaded machine.
  sim.setActiveChannels({{433075000, 2500, 600000, 0}});
  actions.setScanSpeed(1);
  actions.toggleScan();
  ASSERT_TRUE(QTest::qWaitFor([this] { return radio.isSignalPresent(); }, 5000));
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "433.0750");
  EXPECT_EQ(panel.applicationTitle(), "433.0750 RX signal");
  EXPECT_TRUE(panel.signalLamp());
  // The carrier goes: the scanner pauses a second and steps on.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !radio.isSignalPresent(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return radio.rxHz() > 433075000u; }, 5000));
  // The pause as the wire saw it, not from when the test noticed the report.
  qint64 pauseMs = -1;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (pauseMs = pauseAfterTheCarrierWentMs()) >= 0; }, 5000));
  EXPECT_GE(pauseMs, 900);
  EXPECT_EQ(radio.scanIntervalMs(), 250);
  actions.toggleScan();
}

TEST_F(StationOnSimulator, MemoryScanStopsOnAnActiveChannelAndPassesSkippedOnes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  station.openChannelTable(dir.path());
  for (std::uint32_t hz : {433100000u, 433800000u, 433500000u}) {
    radio.setVfo(hz, hz);
    actions.addChannel();
  }
  radio.channelTable().setSkipped(1, true);
  // Both 433.8 and 433.5 MHz carry a signal for a while; the scan must pass
  // the skipped one by.
  sim.setActiveChannels({{433800000, 5000, 600000, 0}, {433500000, 5000, 600000, 0}});
  actions.setScanSpeed(1);
  actions.toggleScanMode();
  actions.toggleScan();
  ASSERT_TRUE(QTest::qWaitFor([this] { return radio.isSignalPresent(); }, 5000));
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "433.5000");
  EXPECT_EQ(radio.scannedChannelRow(), 2);
  EXPECT_EQ(panel.displayColor(), Colors::aqua);
  EXPECT_TRUE(radio.isScanning());
  // 433.8 MHz is channel 9408 (24 C0) of the UHF band.
  for (const Bytes& frame : of(WireEvent::Kind::Tx))
    EXPECT_FALSE(frame.size() == 5 && frame[0] == 0x03 && frame[1] == 0x24 && frame[2] == 0xC0)
        << "the skipped channel was tuned";
  actions.toggleScan();
}

}  // namespace
