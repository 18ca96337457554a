#include "support/RigFixture.h"

namespace {

class Connection : public RigTest {
 protected:
  void choose(int index) {
    rig.panel.ComboBox1Items = QStringList{"COM1", "COM2", "COM3"};
    rig.panel.ComboBox1ItemIndex.set(index);
    rig.run([this] { rig.connection.ComboBox1Change(); });
  }
};

TEST_F(Connection, BothBandsLoadTheirRows) {
  struct Case {
    bool uhf;
    std::uint32_t low, high, freq;
    std::uint16_t base;
    const char* caption;
  };
  const Case cases[] = {
      {true, 403000000, 470000000, 433000000, 60000, "GM1200 scanner UHF 403-470 MHz"},
      {false, 136000000, 178000000, 145500000, 16480, "GM1200 scanner VHF 136-178 MHz"},
  };
  for (const auto& c : cases) {
    RigHarness h;
    h.rig.run([&] { h.rig.tuner.TrackBar3Change(0); });  // "10M" before connecting
    h.rig.panel.UhfSelected.set(c.uhf);
    h.rig.panel.ComboBox1Items = QStringList{"COM1", "COM2"};
    h.rig.panel.ComboBox1ItemIndex.set(1);
    h.rig.run([&] { h.rig.connection.ComboBox1Change(); });
    EXPECT_EQ(h.rig.BandLow, c.low);
    EXPECT_EQ(h.rig.BandHigh, c.high);
    EXPECT_EQ(h.rig.ChannelBase, c.base);
    EXPECT_EQ(h.rig.RxFreq, c.freq);
    EXPECT_EQ(h.rig.TxFreq, c.freq);
    EXPECT_EQ(h.rig.StepHz, 25000u);
    EXPECT_EQ(h.rig.panel.TrackBar[3].Position(), 0);
    EXPECT_EQ(h.rig.panel.WindowCaption(), c.caption);
    EXPECT_EQ(h.rig.panel.DisplayCaption(), "go \"CSQ\" ");
    EXPECT_EQ(CrcTable[1], 0x9900);
    EXPECT_EQ(h.port.calls, (QStringList{"port COM2", "open COM2", "sleep 1", "dtr 0"}));
    EXPECT_TRUE(h.port.written().isEmpty());
    Panel& p = h.rig.panel;
    EXPECT_TRUE(p.CloseVisible());
    EXPECT_FALSE(p.BandChoiceVisible());
    EXPECT_FALSE(p.ComboBox1Enabled());
    EXPECT_TRUE(p.ToolbarEnabled());
    for (int i : {1, 2, 4, 6}) EXPECT_TRUE(p.TrackBar[i].Enabled());
  }
}

TEST_F(Connection, FailingOpenLeavesTheMixedStateAndTheCaptionGrows) {
  port.failOpen = true;
  choose(2);
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_EQ(prompter.boxes[0], "error : Unable to open com port (win error code: 2)");
  Panel& p = rig.panel;
  EXPECT_FALSE(p.BandChoiceVisible());
  EXPECT_TRUE(p.ComboBox1Enabled());
  EXPECT_FALSE(p.CloseVisible());
  EXPECT_FALSE(p.ToolbarEnabled());
  EXPECT_EQ(p.DisplayCaption(), " Z            ");
  EXPECT_EQ(rig.StepHz, 0u);
  choose(2);
  EXPECT_EQ(p.WindowCaption(), "GM1200 scanner UHF 403-470 MHz UHF 403-470 MHz");
}

TEST_F(Connection, TypedTextThatNamesNoEntryOpensThePortItHolds) {
  rig.panel.ComboBox1Text.set("zz");
  choose(-1);
  EXPECT_EQ(rig.panel.ComboBox1Text(), "");
  EXPECT_EQ(port.calls.first(), "open COM1");
}

TEST_F(Connection, FailingDtrLeavesThePortOpenAndTheWindowUnconnected) {
  port.failDTR = true;
  choose(0);
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(port.Connected());
  EXPECT_FALSE(rig.panel.CloseVisible());
  port.failDTR = false;
  choose(1);  // the next choice closes it first
  EXPECT_TRUE(port.calls.contains("close"));
  EXPECT_TRUE(rig.panel.CloseVisible());
}

TEST_F(Connection, CloseDrivesTheLinesLowFirstAndClosesLast) {
  choose(0);
  rig.run([this] { rig.form.ToolButton1Click(); });  // log pane shown
  rig.Shift = -600000;
  rig.RxFreq = 433100000;
  port.clear();
  rig.run([this] { rig.connection.Button1Click(); });
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "close"}));
  Panel& p = rig.panel;
  EXPECT_EQ(p.DisplayCaption(), "   comm   ");
  EXPECT_TRUE(p.ComboBox1Enabled());
  EXPECT_EQ(p.ComboBox1Text(), "");
  EXPECT_TRUE(p.BandChoiceVisible());
  EXPECT_TRUE(p.UhfSelected());
  EXPECT_FALSE(p.CloseVisible());
  EXPECT_FALSE(p.ToolbarEnabled());
  EXPECT_TRUE(p.TermVisible());
  EXPECT_EQ(rig.RxFreq, 433100000u);
  EXPECT_EQ(rig.Shift, -600000);
  EXPECT_EQ(p.WindowCaption(), "GM1200 scanner UHF 403-470 MHz");
}

TEST_F(Connection, FormCloseReleasesTheLinesAndEndsEvenWhenTheyFail) {
  rig.run([this] { rig.connection.FormClose(); });
  EXPECT_TRUE(port.calls.isEmpty());
  choose(0);
  port.clear();
  rig.run([this] { rig.connection.FormClose(); });
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "close"}));
  EXPECT_TRUE(port.written().isEmpty());

  choose(0);
  port.clear();
  port.failDTR = port.failRTS = true;
  rig.run([this] { rig.connection.FormClose(); });
  EXPECT_EQ(port.calls, (QStringList{"close"}));
  EXPECT_FALSE(port.Connected());
}

TEST_F(Connection, LosingTheDeviceShowsOneBoxAndTheUnconnectedWindow) {
  choose(0);
  rig.run([this] { rig.scanner.ToolButton2Click(); });
  port.clear();
  port.lose("The serial device /dev/ttyUSB0 has gone");
  EXPECT_EQ(prompter.boxes, (QStringList{"error : The serial device /dev/ttyUSB0 has gone"}));
  EXPECT_TRUE(rig.panel.ComboBox1Enabled());
  EXPECT_FALSE(rig.panel.ToolbarEnabled());
  EXPECT_FALSE(rig.Timer2.Enabled());
  EXPECT_TRUE(port.calls.isEmpty());
  choose(1);
  EXPECT_TRUE(rig.panel.CloseVisible());
}

TEST_F(Connection, TermTogglesTheLogPaneAndKeepsItsLines) {
  port.failOpen = false;
  choose(0);
  port.receive({0x41});
  const QStringList lines = rig.panel.Memo1.lines();
  rig.run([this] { rig.form.ToolButton1Click(); });
  EXPECT_TRUE(rig.panel.TermVisible());
  rig.run([this] { rig.form.ToolButton1Click(); });
  EXPECT_FALSE(rig.panel.TermVisible());
  EXPECT_EQ(rig.panel.Memo1.lines(), lines);
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDot) {
  EXPECT_EQ(initialApplicationTitle("/usr/bin/ribscan"), "ribscan");
  EXPECT_EQ(initialApplicationTitle("/opt/RibScan.Bin.exe"), "Ribscan");
}

}  // namespace
