#include <QTemporaryDir>

#include "support/RigFixture.h"

namespace {

class Recall : public RigTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    connectBand();
  }
  void setUp() { rig.run([this] { rig.memory.FormCreate(dir.path()); }); }
  void add(std::uint32_t rx, std::uint32_t tx) {
    rig.RxFreq = rx;
    rig.TxFreq = tx;
    rig.run([this] { rig.memory.ToolButton1Click(); });
  }
  // A record as another tool may have left it.
  void addRaw(const QString& rx, const QString& tx) {
    auto& t = rig.memory.table;
    t.append();
    t.setField(ChannelTable::RXFREQ, rx);
    t.setField(ChannelTable::TXFREQ, tx);
    t.post();
  }
  void recall() { rig.run([this] { rig.memory.DBGrid1DblClick(); }); }
  QTemporaryDir dir;
};

TEST_F(Recall, FirstStartCreatesTheTableAndDisablesHome) {
  setUp();
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: New database created"}));
  EXPECT_FALSE(rig.panel.HomeEnabled());
  EXPECT_EQ(rig.panel.Form3Caption(), dir.path() + "/channel.dbf");
  add(433000000, 433000000);
  EXPECT_TRUE(rig.panel.HomeEnabled());
  EXPECT_EQ(rig.memory.table.field(ChannelTable::CH), "0");

  // A second start finds the table and says nothing.
  RigHarness again;
  again.rig.run([&] { again.rig.memory.FormCreate(dir.path()); });
  EXPECT_TRUE(again.prompter.boxes.isEmpty());
  EXPECT_TRUE(again.rig.panel.HomeEnabled());
  EXPECT_EQ(again.rig.memory.table.count(), 1);
}

TEST_F(Recall, AddNumbersByStoredCountAndBecomesCurrent) {
  setUp();
  add(145500000, 145500000);
  add(145600000, 145000000);
  add(433000000, 425400000);
  auto& t = rig.memory.table;
  EXPECT_EQ(t.count(), 3);
  EXPECT_EQ(t.current(), 2);
  EXPECT_EQ(t.field(ChannelTable::CH), "2");
  EXPECT_EQ(t.field(ChannelTable::RXFREQ), "433000000");
  EXPECT_EQ(t.field(ChannelTable::TXFREQ), "425400000");
  EXPECT_EQ(t.field(ChannelTable::TITLE), std::nullopt);
}

TEST_F(Recall, DelOnAnEmptyTableDoesNothingAndHomeStays) {
  setUp();
  rig.run([this] { rig.memory.ToolButton2Click(); });
  EXPECT_EQ(prompter.boxes.size(), 1);  // only "New database created"
  add(433000000, 433000000);
  rig.run([this] { rig.memory.ToolButton2Click(); });
  EXPECT_EQ(rig.memory.table.count(), 0);
  EXPECT_TRUE(rig.panel.HomeEnabled());
}

TEST_F(Recall, BadAndBlankRecordsTuneNothing) {
  setUp();
  prompter.boxes.clear();
  recall();  // empty table
  EXPECT_EQ(prompter.boxes,
            (QStringList{"error : Could not convert variant of type (Null) into type (String)"}));
  addRaw("433.5", "433000000");
  port.clear();
  prompter.boxes.clear();
  recall();
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: Error data"}));
  EXPECT_EQ(rig.MemRxFreq, 433u);
  EXPECT_TRUE(port.written().isEmpty());
  EXPECT_FALSE(rig.panel.StarEnabled());

  addRaw("-5", "433000000");
  recall();
  EXPECT_EQ(rig.MemRxFreq, 4294967291u);
  EXPECT_EQ(rig.RxText, "469.0000");
}

TEST_F(Recall, VhfRecordInTheUhfBandIsClampedInAqua) {
  setUp();
  add(145500000, 145500000);
  rig.Shift = -600000;
  rig.run([this] { rig.scanner.ToolButton2Click(); });  // a running scanner stops
  port.clear();
  recall();
  EXPECT_FALSE(rig.Timer2.Enabled());
  EXPECT_TRUE(rig.panel.TrackBar[3].Enabled());
  EXPECT_TRUE(rig.panel.ScanDown());
  EXPECT_EQ(rig.RxText, "403.0000");
  EXPECT_EQ(rig.TxText, "402.4000");
  EXPECT_EQ(port.written().size(), 2);
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
  EXPECT_TRUE(rig.panel.StarEnabled());
  EXPECT_TRUE(rig.panel.VmEnabled());
  EXPECT_EQ(rig.RxFreq, 145500000u);  // the VFO is untouched
}

TEST_F(Recall, MemToggleShowsAndHidesTheWindow) {
  rig.run([this] { rig.memory.ToolButton14Click(); });
  EXPECT_TRUE(rig.panel.Form3Visible());
  rig.run([this] { rig.memory.ToolButton14Click(); });
  EXPECT_FALSE(rig.panel.Form3Visible());
}

}  // namespace
