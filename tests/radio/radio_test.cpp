#include "support/RigFixture.h"

namespace {

class Radio : public RigTest {
 protected:
  void SetUp() override { connectBand(); }
};

TEST_F(Radio, ControlActionsSendTheirFrames) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> action;
    QStringList frames;
  };
  const Case cases[] = {
      {"squelch to 0", [](Rig& r) { r.commands.TrackBar1Change(0); }, {"00 0A 3F 56 E9"}},
      {"squelch to 3", [](Rig& r) { r.commands.TrackBar1Change(3); }, {"00 0A 00 56 B4"}},
      {"IF to 12.5", [](Rig& r) { r.commands.TrackBar2Change(2); }, {"02 32 00 40 C1"}},
      {"IF to 20", [](Rig& r) { r.commands.TrackBar2Change(1); }, {"02 50 00 40 CA"}},
      {"LAMP three times",
       [](Rig& r) {
         for (int i = 0; i < 3; ++i) r.commands.ToolButton9Click();
       },
       {"05 02 D4 58 1D", "05 02 00 58 C7", "05 02 D4 58 1D"}},
      {"KEY twice",
       [](Rig& r) {
         r.commands.ToolButton10Click();
         r.commands.ToolButton10Click();
       },
       {"05 03 D4 58 6D", "05 03 00 58 B7"}},
      {"RST while busy",
       [](Rig& r) {
         r.link.ComPort1CTSChange(true);
         r.commands.ToolButton3Click();
       },
       {"00 00 01 08 7C"}},
      {"power selector to 0", [](Rig& r) { r.transmit.TrackBar6Change(0); }, {"00 01 01 56 F3"}},
      {"power selector to 3", [](Rig& r) { r.transmit.TrackBar6Change(3); }, {"00 01 3F 56 C7"}},
  };
  for (const auto& c : cases) {
    port.clear();
    rig.run([&] { c.action(rig); });
    EXPECT_EQ(port.written(), c.frames) << c.name;
  }
}

TEST_F(Radio, LampFlagChangesOnlyWhenItsFrameWentOut) {
  port.failDTR = true;
  rig.run([this] { rig.commands.ToolButton9Click(); });
  EXPECT_FALSE(rig.LampOn);
  port.failDTR = false;
  rig.run([this] { rig.commands.ToolButton9Click(); });
  EXPECT_TRUE(rig.LampOn);
}

TEST_F(Radio, PttButtonTwiceAndTheDeferredPowerFrame) {
  rig.run([this] { rig.transmit.TrackBar6Change(0); });
  port.clear();
  rig.run([this] { rig.transmit.ToolButton17Click(); });
  EXPECT_TRUE(rig.panel.PttDown());
  EXPECT_EQ(port.written(), (QStringList{"05 01 01 57 DA"}));
  EXPECT_EQ(rig.PowerLevel, 10);
  // The radio reports PTT on (the echo), then the bus falls free.
  port.cts(true);
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  EXPECT_TRUE(rig.panel.TxLamp());
  port.clear();
  port.cts(false);
  EXPECT_EQ(port.calls, (QStringList{"sleep 100", "dtr 1", "write 00 01 0A 56 3E", "sleep 5"}));
  port.clear();
  rig.run([this] { rig.transmit.ToolButton17Click(); });
  EXPECT_FALSE(rig.panel.PttDown());
  EXPECT_EQ(port.written(), (QStringList{"05 01 00 57 B3"}));
}

TEST_F(Radio, SpaceBarHeldGivesOnePttOnAndOnePttOff) {
  rig.run([this] { rig.transmit.FormKeyDown(65); });  // not the space bar
  for (int i = 0; i < 5; ++i) rig.run([this] { rig.transmit.FormKeyDown(32); });
  EXPECT_FALSE(rig.panel.PttDown());  // the radio's report sets the look
  rig.run([this] { rig.transmit.FormKeyUp(32); });
  rig.run([this] { rig.transmit.FormKeyUp(32); });
  EXPECT_EQ(port.written(), (QStringList{"05 01 01 57 DA", "05 01 00 57 B3"}));
  EXPECT_EQ(rig.PowerLevel, 30);  // power selector at its start position
}

TEST_F(Radio, PttOnReportBeforeAnyKeyingDefersLevelZero) {
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  port.clear();
  port.cts(false);
  EXPECT_EQ(port.written(), (QStringList{"00 01 00 56 9A"}));
}

}  // namespace
