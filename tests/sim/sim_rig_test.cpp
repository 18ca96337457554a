// The program's core on the simulated radio: the whole road of tuning, PTT
// with its deferred power frame, the MODEL handshake and a scan.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "core/Rig.h"
#include "link/crc.h"
#include "sim/SimulatedRadio.h"
#include "support/RecordingPrompter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const Frame& f) { return Bytes(f.begin(), f.end()); }

class SimRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.setActiveChannels({});
    // Connected to "SIM" in the UHF band, as the operator's port choice does.
    rig.panel.UhfSelected.set(true);
    rig.panel.ComboBox1Items = QStringList{QStringLiteral("COM1"), QStringLiteral("SIM")};
    rig.panel.ComboBox1ItemIndex.set(1);
    rig.run([this] { rig.connection.ComboBox1Change(); });
    ASSERT_TRUE(sim.Connected());
    sim.clearWireLog();
  }

  // Waits until the pred holds and the bus has gone quiet.
  bool settle(const std::function<bool()>& pred, int timeoutMs = 2000) {
    return QTest::qWaitFor([&] { return pred() && !sim.CTS(); }, timeoutMs);
  }

  std::vector<Bytes> of(WireEvent::Kind kind) const {
    std::vector<Bytes> out;
    for (const auto& e : sim.wireLog())
      if (e.kind == kind) out.push_back(e.bytes);
    return out;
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
  Rig rig{sim, prompter, threadSleep};
};

TEST_F(SimRigTest, TuningIsAcknowledgedOnTheDisplayAndLogged) {
  rig.run([this] { rig.tuner.TuneTo(433025000, 433025000, Colors::clLime); });
  ASSERT_TRUE(settle([this] { return rig.panel.DisplayCaption() == "433.0250"; }));
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 no signal");
  EXPECT_FALSE(rig.AwaitTuneAck);

  const std::vector<Bytes> expected{bytesOf(rig.RxTuneFrame), bytesOf(rig.TxTuneFrame),
                                    bytesOf(StatTuneAck)};
  EXPECT_EQ(of(WireEvent::Kind::Rx), expected);
  const QStringList lines = rig.panel.Memo1.lines();
  ASSERT_EQ(lines.size(), 4);  // the pane's first, empty line and one per chunk
  EXPECT_TRUE(lines[1].startsWith("03 24 44 3F ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("02 24 44 3F ")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith("00 00 00 1E 57 ")) << lines[3].toStdString();
  expectDtrKeyedAroundEachBurst();
  EXPECT_FALSE(rig.Busy);
  EXPECT_FALSE(rig.panel.BusyLamp());
}

TEST_F(SimRigTest, CsqThenStepUpShowsTheNewFrequencyInLime) {
  EXPECT_EQ(rig.panel.DisplayCaption(), "go \"CSQ\" ");
  rig.run([this] { rig.commands.ToolButton7Click(); });
  ASSERT_TRUE(settle([this] { return rig.panel.DisplayCaption() == "433.0000"; }));
  rig.run([this] { rig.tuner.ToolButton5Click(); });
  ASSERT_TRUE(settle([this] { return rig.panel.DisplayCaption() == "433.0250"; }));
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clLime);
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 no signal");
  EXPECT_EQ(of(WireEvent::Kind::Tx),
            (std::vector<Bytes>{bytesOf(MsgCsqMode), {0x03, 0x24, 0x40, 0x3F, 0xF7},
                                {0x02, 0x24, 0x40, 0x3F, 0x21}, bytesOf(withChecksum(0x03, 0x24, 0x44, 0x3F)),
                                bytesOf(withChecksum(0x02, 0x24, 0x44, 0x3F))}));
  expectDtrKeyedAroundEachBurst();
}

TEST_F(SimRigTest, PttReportIsFollowedByThePowerFrameWhenTheBusFallsFree) {
  rig.run([this] { rig.transmit.ToolButton17Click(); });
  ASSERT_TRUE(settle([this] { return of(WireEvent::Kind::Rx).size() >= 2; }));
  EXPECT_TRUE(rig.panel.TxLamp());
  EXPECT_FALSE(rig.PowerPending);
  const Frame power = withChecksum(PowerFrameByte0, PowerFrameByte1, 30, PowerFrameByte3);
  EXPECT_EQ(of(WireEvent::Kind::Tx), (std::vector<Bytes>{bytesOf(MsgPttOn), bytesOf(power)}));
  expectDtrKeyedAroundEachBurst();
}

TEST_F(SimRigTest, ModelHandshakeGetsItsAnswer) {
  rig.run([this] { rig.link.Button3Click(); });
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(" | ").toStdString();
  EXPECT_EQ(rig.LastRxChar, 'P');
  const Bytes followUp(MsgModelFollowUp.begin(), MsgModelFollowUp.end());
  EXPECT_EQ(of(WireEvent::Kind::Tx), (std::vector<Bytes>{bytesOf(MsgModelQuery), followUp}));
  ASSERT_TRUE(settle([this] { return of(WireEvent::Kind::Rx).size() >= 3; }));
  EXPECT_EQ(of(WireEvent::Kind::Rx),
            (std::vector<Bytes>{bytesOf(MsgModelQuery), Bytes{'P'}, followUp}));
}

TEST_F(SimRigTest, ScannerStopsOnACarrierAndResumesWhenItGoes) {
  // 433.075 MHz carries a signal from now on for a little over a second.
  sim.setActiveChannels({{433075000, 1200, 600000, 0}});
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  ASSERT_TRUE(QTest::qWaitFor([this] { return rig.SignalPresent; }, 3000));
  EXPECT_EQ(rig.RxText, "433.0750");
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0750 RX signal");
  EXPECT_TRUE(rig.panel.SignalLamp());
  // The carrier goes: the scanner pauses a second and steps on.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !rig.SignalPresent; }, 3000));
  QElapsedTimer pause;
  pause.start();
  ASSERT_TRUE(QTest::qWaitFor([this] { return rig.RxFreq > 433075000u; }, 3000));
  EXPECT_GE(pause.elapsed(), 900);
  EXPECT_EQ(rig.Timer2.Interval(), 100);
  rig.run([this] { rig.scanner.ToolButton2Click(); });
}

}  // namespace
