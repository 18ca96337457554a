#include <QTimer>

#include "support/RigFixture.h"

namespace {

class Transmitter : public RigTest {
 protected:
  void SetUp() override { connectBand(); }
};

TEST_F(Transmitter, TwoFrameBurstKeysDtrOnceAndDropsItAfterTheNextChunk) {
  rig.run([this] { rig.tuner.TuneTo(433000000, 433000000, Colors::clLime); });
  EXPECT_EQ(port.calls, (QStringList{"dtr 1", "write 03 24 40 3F F7", "sleep 5", "dtr 1",
                                     "write 02 24 40 3F 21", "sleep 5"}));
  EXPECT_TRUE(rig.TxKeyed);
  port.clear();
  port.receive({0x03, 0x24, 0x40, 0x3F, 0xF7});
  EXPECT_EQ(port.calls, (QStringList{"sleep 1", "dtr 0"}));
  EXPECT_FALSE(rig.TxKeyed);
  port.clear();
  port.receive({0x02});  // a later chunk leaves DTR alone
  EXPECT_EQ(port.calls, (QStringList{"sleep 1"}));
}

TEST_F(Transmitter, HandshakeDropsDtrAfterTheQueryAndRaisesItOnEveryChunk) {
  // The answer arrives while the wait runs its event loop.
  QTimer::singleShot(20, [this] { port.receive({0x00, 0x12, 0x01, 0x06, 0x02}); });
  QTimer::singleShot(40, [this] { port.receive({'P'}); });
  rig.run([this] { rig.link.Button3Click(); });
  EXPECT_EQ(port.calls,
            (QStringList{"dtr 1", "write 00 12 01 06 02", "sleep 5", "sleep 5", "dtr 0",
                         "sleep 1", "dtr 1", "sleep 1", "dtr 1", "dtr 1",
                         "write F5 11 20 00 02 00 D7", "sleep 5"}));
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_FALSE(rig.ModelQuery);
  EXPECT_FALSE(rig.Timer1.Enabled());
}

TEST_F(Transmitter, HandshakeWithPAlreadyLastSendsTheFollowUpAtOnce) {
  port.receive({0x50});
  port.clear();
  sleeps.clear();
  rig.run([this] { rig.link.Button3Click(); });
  EXPECT_EQ(port.written(), (QStringList{"00 12 01 06 02", "F5 11 20 00 02 00 D7"}));
  EXPECT_EQ(sleeps, (QStringList{"5", "5", "5"}));
}

TEST_F(Transmitter, HandshakeTimesOutWhenPIsNotLastInItsChunk) {
  QTimer::singleShot(20, [this] { port.receive({'P', 0x0D}); });
  rig.run([this] { rig.link.Button3Click(); });
  EXPECT_EQ(prompter.boxes, (QStringList{"error Error: TimeOut answer !"}));
  EXPECT_EQ(port.calls.last(), "dtr 0");
  EXPECT_EQ(port.written(), (QStringList{"00 12 01 06 02"}));
  EXPECT_FALSE(rig.ModelQuery);
  // The answer timer is off after a time-out, so a later wait gets its full
  // second.
  EXPECT_FALSE(rig.Timer1.Enabled());
}

TEST_F(Transmitter, FailedQueryDoesNotLeaveTheHandshakeRuleOn) {
  port.failDTR = true;
  rig.run([this] { rig.link.Button3Click(); });
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(prompter.boxes[0].startsWith("error"));
  EXPECT_FALSE(rig.ModelQuery);
}

TEST_F(Transmitter, PowerFrameWaitsForTheFallOfCts) {
  rig.PowerPending = true;
  rig.PowerLevel = 10;
  port.cts(true);
  EXPECT_TRUE(rig.Busy);
  EXPECT_TRUE(rig.panel.BusyLamp());
  EXPECT_TRUE(port.written().isEmpty());
  port.cts(false);
  EXPECT_EQ(port.calls, (QStringList{"sleep 100", "dtr 1", "write 00 01 0A 56 3E", "sleep 5"}));
  EXPECT_FALSE(rig.PowerPending);
  EXPECT_FALSE(rig.panel.BusyLamp());
  port.clear();
  port.cts(false);  // without a pending frame only the busy state changes
  EXPECT_TRUE(port.calls.isEmpty());
}

TEST_F(Transmitter, ClosingThePortSendsThePendingPowerFrameBeforeRelease) {
  rig.PowerPending = true;
  rig.PowerLevel = 63;
  rig.run([this] { rig.connection.Button1Click(); });
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "sleep 100", "dtr 1",
                                     "write 00 01 3F 56 C7", "sleep 5", "close"}));
}

TEST_F(Transmitter, PowerLevelsAboveSixtyThreeSendNothing) {
  rig.run([this] { rig.link.SendPowerLevel(64); });
  rig.run([this] { rig.link.SendPowerLevel(255); });
  EXPECT_TRUE(port.written().isEmpty());
  rig.run([this] { rig.link.SendPowerLevel(0); });
  rig.run([this] { rig.link.SendPowerLevel(1); });
  EXPECT_EQ(port.written(), (QStringList{"00 01 00 56 9A", "00 01 01 56 F3"}));
}

TEST_F(Transmitter, FrameGoesOutWhileBusy) {
  port.cts(true);
  rig.run([this] { rig.commands.ToolButton3Click(); });
  EXPECT_EQ(port.written(), (QStringList{"00 00 01 08 7C"}));
}

}  // namespace
