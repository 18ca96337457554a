#include <QTemporaryDir>
#include <QTest>

#include "support/RigFixture.h"

namespace {

class Scanner : public RigTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    connectBand();
  }
  // The receive frequencies of the tuning frames written since the last
  // call, in MHz text.
  QStringList tunedRx() {
    QStringList out;
    for (const auto& w : port.writes)
      if (w.size() == 5 && w[0] == 0x03)
        out << Tuner::displayText((static_cast<std::uint32_t>(w[1] << 8 | w[2]) + 60000) * 6250);
    port.clear();
    return out;
  }
  void tick() { rig.run([this] { rig.scanner.Timer2Timer(); }); }
  void addChannel(std::uint32_t rx, std::uint32_t tx) {
    rig.RxFreq = rx;
    rig.TxFreq = tx;
    rig.run([this] { rig.memory.ToolButton1Click(); });
  }
  void openTable() {
    rig.run([this] { rig.memory.FormCreate(dir.path()); });
    prompter.boxes.clear();
  }
  QTemporaryDir dir;
};

TEST_F(Scanner, SweepsItsWindowAndWraps) {
  rig.RxFreq = rig.TxFreq = 433510000;
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  EXPECT_EQ(rig.ScanBase, 433000000u);
  EXPECT_TRUE(rig.Timer2.Enabled());
  EXPECT_TRUE(rig.panel.ScanDown());
  EXPECT_FALSE(rig.panel.TrackBar[3].Enabled());
  EXPECT_TRUE(port.calls.isEmpty());  // starting tunes nothing

  QStringList expected;
  for (std::uint32_t f = 433535000; f < 434000000; f += 25000) expected << Tuner::displayText(f);
  for (int round = 0; round < 2; ++round)
    for (std::uint32_t f = 433000000; f < 434000000; f += 25000) expected << Tuner::displayText(f);
  expected << "433.0000";
  // Off the channel grid until the first wrap: read the texts sent.
  QStringList sent;
  for (int i = 0; i < expected.size(); ++i) {
    tick();
    sent << rig.RxText;
  }
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(port.writes.size(), 2u * expected.size());

  rig.RxFreq = 433990000;
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  EXPECT_FALSE(rig.Timer2.Enabled());
  EXPECT_FALSE(rig.panel.ScanDown());
  EXPECT_TRUE(rig.panel.TrackBar[3].Enabled());
  EXPECT_EQ(rig.ScanBase, 433000000u);
}

TEST_F(Scanner, LargeStepIsClampedOnTheFirstTick) {
  rig.run([this] { rig.tuner.TrackBar3Change(1); });  // "1M"
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  tick();
  EXPECT_EQ(rig.StepHz, 25000u);
  EXPECT_EQ(rig.panel.TrackBar[3].Position(), 3);
  EXPECT_EQ(tunedRx(), (QStringList{"433.0250"}));
}

TEST_F(Scanner, HoldsOnASignalAndResumesASecondAfterItGoes) {
  rig.run([this] { rig.scanner.TrackBar5Change(1); });  // 250 ms
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  tick();
  port.receive({0x01, 0x00, 0x01, 0x1D, 0xDC});
  port.clear();
  tick();
  tick();
  EXPECT_TRUE(tunedRx().isEmpty());
  port.receive({0x01, 0x00, 0x00, 0x1D, 0xB5});
  EXPECT_EQ(rig.Timer2.Interval(), 1000);
  port.clear();
  tick();
  EXPECT_EQ(rig.Timer2.Interval(), 250);
  EXPECT_EQ(tunedRx(), (QStringList{"433.0500"}));
}

TEST_F(Scanner, BusyTickSendsNothing) {
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  port.cts(true);
  port.clear();
  tick();
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(rig.RxFreq, 433000000u);
  port.cts(false);
  tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.0250"}));
}

TEST_F(Scanner, HomeThenScanAlternatesMemoryAndVfo) {
  openTable();
  addChannel(438650000, 431050000);
  rig.RxFreq = rig.TxFreq = 433000000;
  port.clear();
  rig.run([this] { rig.scanner.ToolButton13Click(); });  // "HOME" recalls once
  EXPECT_TRUE(rig.panel.HomeDown());
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500"}));
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  QStringList colours;
  for (int i = 0; i < 4; ++i) {
    tick();
    colours << (rig.panel.DisplayForeColor() == Colors::clAqua ? "aqua" : "lime");
    EXPECT_TRUE(rig.Timer2.Enabled());
  }
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500", "433.0250", "438.6500", "433.0500"}));
  EXPECT_EQ(colours, (QStringList{"aqua", "lime", "aqua", "lime"}));

  // "HOME" off tunes the VFO at once; "HOME" on while scanning stops it.
  rig.run([this] { rig.scanner.ToolButton13Click(); });
  EXPECT_EQ(tunedRx(), (QStringList{"433.0500"}));
  rig.run([this] { rig.scanner.ToolButton13Click(); });
  EXPECT_FALSE(rig.Timer2.Enabled());
  EXPECT_TRUE(rig.panel.ScanDown());
  EXPECT_TRUE(rig.panel.TrackBar[3].Enabled());
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500"}));
}

TEST_F(Scanner, StarThenVmTwice) {
  openTable();
  addChannel(438650000, 431050000);
  rig.RxFreq = rig.TxFreq = 433000000;
  rig.run([this] { rig.memory.DBGrid1DblClick(); });
  EXPECT_TRUE(rig.panel.StarEnabled());
  EXPECT_TRUE(rig.panel.VmEnabled());
  port.clear();
  rig.run([this] { rig.scanner.ToolButton15Click(); });  // "*"
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(rig.RxFreq, 438650000u);
  EXPECT_EQ(rig.TxFreq, 431050000u);
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clLime);
  rig.run([this] { rig.scanner.ToolButton16Click(); });  // "V/M" to memory
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
  rig.run([this] { rig.scanner.ToolButton16Click(); });  // and back to the VFO
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clLime);
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500", "438.6500"}));
}

TEST_F(Scanner, CloseStopsTheScannerSoNoTickFails) {
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  rig.run([this] { rig.connection.Button1Click(); });
  EXPECT_FALSE(rig.Timer2.Enabled());
  EXPECT_FALSE(rig.panel.ScanDown());
  EXPECT_TRUE(rig.panel.TrackBar[3].Enabled());
  port.clear();
  QTest::qWait(350);  // no tick arrives any more
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_TRUE(port.calls.isEmpty());
}

}  // namespace
