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

// A table as an operator may have it: channels to scan, one marked to skip,
// one of the other band, one another tool spoiled.
class MemoryScan : public Scanner {
 protected:
  void SetUp() override {
    Scanner::SetUp();
    openTable();
    addChannel(433100000, 433100000);  // 0
    addChannel(433200000, 433200000);  // 1: skipped
    addChannel(145500000, 145500000);  // 2: VHF, the radio is on UHF
    addChannel(433300000, 425700000);  // 3
    auto& t = radio.channelTable();
    t.append();  // 4: not a number
    t.setField(ChannelTable::RXFREQ, "433.4");
    t.setField(ChannelTable::TXFREQ, "433400000");
    t.post();
    addChannel(433500000, 433500000);  // 5
    t.setSkipped(1, true);
    t.setCurrent(3);
    radio.setVfo(433000000, 433000000);
    actions.toggleScanMode();
    ASSERT_TRUE(panel.scanMemories());
    port.clear();
  }
};

TEST_F(MemoryScan, RunsThroughTheChannelsToScanInStoredOrderAndWraps) {
  actions.toggleScan();
  ASSERT_TRUE(radio.isScanning());
  QStringList colours;
  for (int i = 0; i < 4; ++i) {
    tick();
    colours << (panel.displayColor() == Colors::aqua ? "aqua" : "lime");
  }
  EXPECT_EQ(tunedRx(), (QStringList{"433.1000", "433.3000", "433.5000", "433.1000"}));
  EXPECT_EQ(colours, (QStringList{"aqua", "aqua", "aqua", "aqua"}));
  EXPECT_EQ(radio.scannedChannelRow(), 0);
  // The channel's own transmit frequency goes with it; the VFO stays.
  tick();
  EXPECT_EQ(radio.tunedTxHz(), 425700000u);
  EXPECT_EQ(radio.rxHz(), 433000000u);
  EXPECT_TRUE(prompter.boxes.isEmpty());
  // The grid's cursor stays where the operator left it, for "HOME".
  EXPECT_EQ(radio.channelTable().current(), 3);

  // Back to the window scan: the next tick steps the VFO.
  actions.toggleScanMode();
  EXPECT_FALSE(panel.scanMemories());
  port.clear();
  tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.0250"}));
}

TEST_F(MemoryScan, StarTakesTheChannelTheScannerIsOn) {
  actions.toggleScan();
  tick();
  ASSERT_EQ(tunedRx(), (QStringList{"433.1000"}));
  ASSERT_TRUE(panel.copyToVfoEnabled());
  actions.copyMemoryToVfo();
  // Its frequencies, not those of the cursor's channel (433.3 / 425.7) nor
  // the VFO's (433.0).
  EXPECT_EQ(radio.rxHz(), 433100000u);
  EXPECT_EQ(radio.txHz(), 433100000u);
}

TEST_F(MemoryScan, HoldsOnASignalAndWaitsForAFreeBus) {
  actions.toggleScan();
  tick();
  port.receive({0x01, 0x00, 0x01, 0x1D, 0xDC});  // signal
  port.clear();
  tick();
  tick();
  EXPECT_TRUE(tunedRx().isEmpty());
  port.receive({0x01, 0x00, 0x00, 0x1D, 0xB5});  // gone
  port.clear();
  port.cts(true);
  tick();
  EXPECT_TRUE(port.calls.isEmpty());
  port.cts(false);
  tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.3000"}));
}

TEST_F(MemoryScan, PriorityWatchAlternatesWithTheMemoryScan) {
  radio.channelTable().setCurrent(5);
  actions.togglePriorityWatch();  // recalls the first channel
  actions.toggleScan();
  port.clear();
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.1000", "433.1000", "433.1000", "433.3000"}));
}

TEST_F(MemoryScan, WithNothingToScanItDoesNotStartOrStopsAndSays) {
  auto& t = radio.channelTable();
  for (int row : {0, 3, 5}) t.setSkipped(row, true);
  actions.toggleScan();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: No memory channel to scan: none in "
                                         "the band that is not marked SKIP"}));
  EXPECT_TRUE(port.calls.isEmpty());

  // Channels marked while it runs: the tick that finds none stops it, once.
  prompter.boxes.clear();
  t.setSkipped(5, false);
  actions.toggleScan();
  tick();
  EXPECT_EQ(tunedRx(), (QStringList{"433.5000"}));
  t.setSkipped(5, true);
  tick();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(tunedRx().isEmpty());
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
