#include <QTemporaryDir>
#include <QTest>

#include "panel/FrequencyText.h"
#include "support/StationHarness.h"

namespace {

class Scanner : public StationTest {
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
        out << frequencyText((static_cast<std::uint32_t>(w[1] << 8 | w[2]) + 60000) * 6250);
    port.clear();
    return out;
  }
  void tick() {
    run([this] { radio.scanTick(); });
  }
  void addChannel(std::uint32_t rx, std::uint32_t tx) {
    radio.setVfo(rx, tx);
    actions.addChannel();
  }
  void openTable() {
    station.openChannelTable(dir.path());
    prompter.boxes.clear();
  }
  QTemporaryDir dir;
};

TEST_F(Scanner, SweepsItsWindowAndWraps) {
  radio.setVfo(433510000, 433510000);
  actions.toggleScan();
  EXPECT_EQ(radio.scanBaseHz(), 433000000u);
  EXPECT_TRUE(radio.isScanning());
  EXPECT_TRUE(panel.scanPressed());
  EXPECT_FALSE(panel.step.enabled());
  EXPECT_TRUE(port.calls.isEmpty());  // starting tunes nothing

  QStringList expected;
  for (std::uint32_t f = 433535000; f < 434000000; f += 25000) expected << frequencyText(f);
  for (int round = 0; round < 2; ++round)
    for (std::uint32_t f = 433000000; f < 434000000; f += 25000) expected << frequencyText(f);
  expected << "433.0000";
  // Off the channel grid until the first wrap: read the texts sent.
  QStringList sent;
  for (int i = 0; i < expected.size(); ++i) {
    tick();
    sent << frequencyText(radio.tunedRxHz());
  }
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(port.writes.size(), 2u * expected.size());

  radio.setVfo(433990000, radio.txHz());
  actions.toggleScan();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_TRUE(panel.step.enabled());
  EXPECT_EQ(radio.scanBaseHz(), 433000000u);
}

TEST_F(Scanner, LargeStepIsClampedOnTheFirstTick) {
  actions.setStep(1);  // "1M"
  actions.toggleScan();
  tick();
  EXPECT_EQ(radio.stepHz(), 25000u);
  EXPECT_EQ(panel.step.position(), 3);
  EXPECT_EQ(tunedRx(), (QStringList{"433.0250"}));
}

TEST_F(Scanner, HoldsOnASignalAndResumesASecondAfterItGoes) {
  actions.setScanSpeed(1);  // 250 ms
  actions.toggleScan();
  tick();
  port.receive({0x01, 0x00, 0x01, 0x1D, 0xDC});
  port.clear();
  tick();
  tick();
  EXPECT_TRUE(tunedRx().isEmpty());
  port.receive({0x01, 0x00, 0x00, 0x1D, 0xB5});
  EXPECT_EQ(radio.scanIntervalMs(), 1000);
  port.clear();
  tick();
  EXPECT_EQ(radio.scanIntervalMs(), 250);
  EXPECT_EQ(tunedRx(), (QStringList{"433.0500"}));
}

TEST_F(Scanner, BusyTickSendsNothing) {
  actions.toggleScan();
  port.cts(true);
  port.clear();
  tick();
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(radio.rxHz(), 433000000u);
  port.cts(false);
  tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.0250"}));
}

TEST_F(Scanner, HomeThenScanAlternatesMemoryAndVfo) {
  openTable();
  addChannel(438650000, 431050000);
  radio.setVfo(433000000, 433000000);
  port.clear();
  actions.togglePriorityWatch();  // "HOME" recalls once
  EXPECT_TRUE(panel.priorityPressed());
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500"}));
  EXPECT_EQ(panel.displayColor(), Colors::aqua);
  actions.toggleScan();
  QStringList colours;
  for (int i = 0; i < 4; ++i) {
    tick();
    colours << (panel.displayColor() == Colors::aqua ? "aqua" : "lime");
    EXPECT_TRUE(radio.isScanning());
  }
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500", "433.0250", "438.6500", "433.0500"}));
  EXPECT_EQ(colours, (QStringList{"aqua", "lime", "aqua", "lime"}));
  // Each priority recall frees the step selector, and the scan does not take
  // it back.
  EXPECT_TRUE(panel.step.enabled());

  // "HOME" off tunes the VFO at once; "HOME" on while scanning stops it.
  actions.togglePriorityWatch();
  EXPECT_EQ(tunedRx(), (QStringList{"433.0500"}));
  actions.togglePriorityWatch();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_TRUE(panel.scanPressed());
  EXPECT_TRUE(panel.step.enabled());
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500"}));
}

TEST_F(Scanner, StarThenVmTwice) {
  openTable();
  addChannel(438650000, 431050000);
  radio.setVfo(433000000, 433000000);
  actions.recallChannel();
  EXPECT_TRUE(panel.copyToVfoEnabled());
  EXPECT_TRUE(panel.vfoMemoryEnabled());
  port.clear();
  actions.copyMemoryToVfo();  // "*"
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(radio.rxHz(), 438650000u);
  EXPECT_EQ(radio.txHz(), 431050000u);
  EXPECT_EQ(panel.displayColor(), Colors::lime);
  actions.toggleVfoMemory();  // "V/M" to memory
  EXPECT_EQ(panel.displayColor(), Colors::aqua);
  actions.toggleVfoMemory();  // and back to the VFO
  EXPECT_EQ(panel.displayColor(), Colors::lime);
  EXPECT_EQ(tunedRx(), (QStringList{"438.6500", "438.6500"}));
}

TEST_F(Scanner, CloseStopsTheScannerSoNoTickFails) {
  actions.toggleScan();
  actions.closePort();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_TRUE(panel.step.enabled());
  port.clear();
  QTest::qWait(350);  // no tick arrives any more
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_TRUE(port.calls.isEmpty());
}

}  // namespace
