#include <QTemporaryDir>

#include "panel/FrequencyText.h"
#include "support/StationHarness.h"

namespace {

class MemoryChannels : public StationTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    connectBand();
  }
  void openTable() { station.openChannelTable(dir.path()); }
  void add(std::uint32_t rx, std::uint32_t tx) {
    radio.setVfo(rx, tx);
    actions.addChannel();
  }
  // A record as another tool may have left it.
  void addRaw(const QString& rx, const QString& tx) {
    auto& t = radio.channelTable();
    t.append();
    t.setField(ChannelTable::RXFREQ, rx);
    t.setField(ChannelTable::TXFREQ, tx);
    t.post();
  }
  void recall() { actions.recallChannel(); }
  QTemporaryDir dir;
};

TEST_F(MemoryChannels, FirstStartCreatesTheTableAndDisablesHome) {
  openTable();
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: New database created"}));
  EXPECT_FALSE(panel.priorityEnabled());
  EXPECT_EQ(panel.memoryWindowTitle(), dir.path() + "/channel.dbf");
  add(433000000, 433000000);
  EXPECT_TRUE(panel.priorityEnabled());
  EXPECT_EQ(radio.channelTable().field(ChannelTable::CH), "0");

  // A second start finds the table and says nothing.
  StationHarness again;
  again.station.openChannelTable(dir.path());
  EXPECT_TRUE(again.prompter.boxes.isEmpty());
  EXPECT_TRUE(again.panel.priorityEnabled());
  EXPECT_EQ(again.radio.channelTable().count(), 1);
}

TEST_F(MemoryChannels, AddNumbersByStoredCountAndBecomesCurrent) {
  openTable();
  add(145500000, 145500000);
  add(145600000, 145000000);
  add(433000000, 425400000);
  auto& t = radio.channelTable();
  EXPECT_EQ(t.count(), 3);
  EXPECT_EQ(t.current(), 2);
  EXPECT_EQ(t.field(ChannelTable::CH), "2");
  EXPECT_EQ(t.field(ChannelTable::RXFREQ), "433000000");
  EXPECT_EQ(t.field(ChannelTable::TXFREQ), "425400000");
  EXPECT_EQ(t.field(ChannelTable::TITLE), std::nullopt);
}

TEST_F(MemoryChannels, DelOnAnEmptyTableDoesNothingAndHomeStays) {
  openTable();
  actions.deleteChannel();
  EXPECT_EQ(prompter.boxes.size(), 1);  // only "New database created"
  add(433000000, 433000000);
  actions.deleteChannel();
  EXPECT_EQ(radio.channelTable().count(), 0);
  EXPECT_TRUE(panel.priorityEnabled());
}

TEST_F(MemoryChannels, BadAndBlankRecordsTuneNothing) {
  openTable();
  prompter.boxes.clear();
  port.clear();
  recall();  // empty table
  EXPECT_EQ(prompter.boxes,
            (QStringList{"error : Could not convert variant of type (Null) into type (String)"}));
  EXPECT_TRUE(port.written().isEmpty());
  addRaw("433.5", "433000000");
  prompter.boxes.clear();
  recall();
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: Error data"}));
  EXPECT_EQ(radio.memoryRxHz(), 433u);
  EXPECT_TRUE(port.written().isEmpty());
  EXPECT_FALSE(panel.copyToVfoEnabled());

  addRaw("-5", "433000000");
  recall();
  EXPECT_EQ(radio.memoryRxHz(), 4294967291u);
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "469.0000");
}

TEST_F(MemoryChannels, VhfRecordInTheUhfBandIsClampedInAqua) {
  openTable();
  add(145500000, 145500000);
  actions.setShift(2);   // -0.6 MHz
  actions.toggleScan();  // a running scanner stops
  port.clear();
  recall();
  EXPECT_FALSE(radio.isScanning());
  EXPECT_TRUE(panel.step.enabled());
  EXPECT_TRUE(panel.scanPressed());
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "403.0000");
  EXPECT_EQ(frequencyText(radio.tunedTxHz()), "402.4000");
  EXPECT_EQ(port.written().size(), 2);
  EXPECT_EQ(panel.displayColor(), Colors::aqua);
  EXPECT_TRUE(panel.copyToVfoEnabled());
  EXPECT_TRUE(panel.vfoMemoryEnabled());
  EXPECT_EQ(radio.rxHz(), 145500000u);  // the VFO is untouched
}

TEST_F(MemoryChannels, MemToggleShowsAndHidesTheWindow) {
  actions.toggleMemoryWindow();
  EXPECT_TRUE(panel.memoryWindowVisible());
  actions.toggleMemoryWindow();
  EXPECT_FALSE(panel.memoryWindowVisible());
}

}  // namespace
