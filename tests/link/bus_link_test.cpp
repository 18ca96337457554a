// The bus link's rules on the line: DTR keyed around the frames and let down
// after the next chunk, the model handshake, and the power frame that waits
// for the bus to fall free.
#include <QTimer>

#include "support/StationHarness.h"

namespace {

class BusLinkTest : public StationTest {
 protected:
  void SetUp() override { connectBand(); }
  // A transmission keyed with the power selector at index, and the radio's
  // report of it; the bus is still busy.
  void reportedKeyed(int powerIndex) {
    run([&] { radio.setPower(powerIndex); });
    run([&] { radio.togglePtt(); });
    port.cts(true);
    port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
    port.clear();
  }
};

TEST_F(BusLinkTest, TwoFrameBurstKeysDtrOnceAndDropsItAfterTheNextChunk) {
  run([&] { radio.tuneTo(433000000, 433000000, RadioMode::Vfo); });
  EXPECT_EQ(port.calls, (QStringList{"dtr 1", "write 03 24 40 3F F7", "sleep 5", "dtr 1",
                                     "write 02 24 40 3F 21", "sleep 5"}));
  EXPECT_TRUE(link.isKeyed());
  port.clear();
  port.receive({0x03, 0x24, 0x40, 0x3F, 0xF7});
  EXPECT_EQ(port.calls, (QStringList{"sleep 1", "dtr 0"}));
  EXPECT_FALSE(link.isKeyed());
  port.clear();
  port.receive({0x02});  // a later chunk leaves DTR alone
  EXPECT_EQ(port.calls, (QStringList{"sleep 1"}));
}

TEST_F(BusLinkTest, HandshakeDropsDtrAfterTheQueryAndRaisesItOnEveryChunk) {
  // The answer arrives while the wait runs its event loop.
  QTimer::singleShot(20, [this] { port.receive({0x00, 0x12, 0x01, 0x06, 0x02}); });
  QTimer::singleShot(40, [this] { port.receive({'P'}); });
  actions.queryModel();
  EXPECT_EQ(port.calls, (QStringList{"dtr 1", "write 00 12 01 06 02", "sleep 5", "sleep 5", "dtr 0",
                                     "sleep 1", "dtr 1", "sleep 1", "dtr 1", "dtr 1",
                                     "write F5 11 20 00 02 00 D7", "sleep 5"}));
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_FALSE(link.isQueryingModel());
  EXPECT_FALSE(link.isAwaitingAnswer());
}

TEST_F(BusLinkTest, HandshakeWithPAlreadyLastSendsTheFollowUpAtOnce) {
  port.receive({0x50});
  port.clear();
  sleeps.clear();
  actions.queryModel();
  EXPECT_EQ(port.written(), (QStringList{"00 12 01 06 02", "F5 11 20 00 02 00 D7"}));
  EXPECT_EQ(sleeps, (QStringList{"5", "5", "5"}));
}

TEST_F(BusLinkTest, HandshakeTimesOutWhenPIsNotLastInItsChunk) {
  QTimer::singleShot(20, [this] { port.receive({'P', 0x0D}); });
  actions.queryModel();
  EXPECT_EQ(prompter.boxes, (QStringList{"error Error: TimeOut answer !"}));
  EXPECT_EQ(port.calls.last(), "dtr 0");
  EXPECT_EQ(port.written(), (QStringList{"00 12 01 06 02"}));
  EXPECT_FALSE(link.isQueryingModel());
  // The answer timer is off after a time-out, so a later wait gets its full
  // second.
  EXPECT_FALSE(link.isAwaitingAnswer());
}

TEST_F(BusLinkTest, ADeviceLostDuringTheHandshakeEndsTheWaitWithOneBox) {
  // The USB adapter is pulled while the radio's answer is awaited.
  QTimer::singleShot(20, [this] { port.lose(QStringLiteral("The serial device has gone")); });
  actions.queryModel();
  // Only the loss is told: no time-out of the wait (it would have shown its
  // own box), no failed DTR on the closed port after it.
  ASSERT_EQ(prompter.boxes.size(), 1) << prompter.boxes;
  EXPECT_TRUE(prompter.boxes[0].startsWith(QLatin1String("error ")));
  EXPECT_TRUE(prompter.boxes[0].endsWith(QLatin1String(": The serial device has gone")));
  EXPECT_EQ(port.calls,
            (QStringList{"dtr 1", "write 00 12 01 06 02", "sleep 5", "sleep 5", "dtr 0"}));
  EXPECT_FALSE(link.isQueryingModel());
  EXPECT_FALSE(link.isAwaitingAnswer());

  // The next handshake on a port opened again waits as before.
  actions.choosePort(QStringLiteral("COM2"), 1);
  prompter.boxes.clear();
  QTimer::singleShot(20, [this] { port.receive({'P'}); });
  actions.queryModel();
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes;
  EXPECT_EQ(port.written().last(), "F5 11 20 00 02 00 D7");
}

TEST_F(BusLinkTest, ADeviceLostWhileTheTimeOutBoxIsUpIsToldOnce) {
  prompter.whileOpen = [this] { port.lose(QStringLiteral("The serial device has gone")); };
  actions.queryModel();
  ASSERT_EQ(prompter.boxes.size(), 2) << prompter.boxes;
  EXPECT_EQ(prompter.boxes[0], "error Error: TimeOut answer !");
  EXPECT_TRUE(prompter.boxes[1].endsWith(QLatin1String(": The serial device has gone")));
  // The DTR of the handshake, and nothing tried on the closed port after it.
  EXPECT_EQ(port.calls,
            (QStringList{"dtr 1", "write 00 12 01 06 02", "sleep 5", "sleep 5", "dtr 0"}));
  EXPECT_FALSE(link.isQueryingModel());
}

TEST_F(BusLinkTest, FailedQueryDoesNotLeaveTheHandshakeRuleOn) {
  port.failDtr = true;
  actions.queryModel();
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(prompter.boxes[0].startsWith("error"));
  EXPECT_FALSE(link.isQueryingModel());
}

TEST_F(BusLinkTest, PowerFrameWaitsForTheFallOfCts) {
  reportedKeyed(0);  // keying at index 0 chooses level 10
  EXPECT_TRUE(radio.isPowerPending());
  EXPECT_TRUE(link.isBusy());
  EXPECT_TRUE(panel.busyLamp());
  port.cts(false);
  EXPECT_EQ(port.calls, (QStringList{"sleep 100", "dtr 1", "write 00 01 0A 56 3E", "sleep 5"}));
  EXPECT_FALSE(radio.isPowerPending());
  EXPECT_FALSE(panel.busyLamp());
  port.clear();
  port.cts(false);  // without a pending frame only the busy state changes
  EXPECT_TRUE(port.calls.isEmpty());
}

TEST_F(BusLinkTest, EveryBusyPulseCountsAndThePowerFrameGoesOutOnce) {
  // The pulses as the port delivers them after a write or a held-up loop:
  // each edge its own event, in order.
  const struct {
    const char* name;
    std::vector<bool> edges;  // after the PTT report, with the bus busy
    int fallBeforePower;      // which edge sends the power frame (-1: none)
  } shapes[] = {
      {"the bus falls free", {false}, 0},
      {"a pulse right after the fall", {false, true, false}, 0},
      {"two pulses between two turns of the loop", {false, true, false, true, false}, 0},
      {"still busy", {}, -1},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    StationHarness h;
    h.connectBand();
    h.actions.setPower(0);
    h.actions.togglePtt();  // keying at index 0 chooses level 10
    h.port.cts(true);
    h.port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
    for (std::size_t i = 0; i < shape.edges.size(); ++i) {
      h.port.cts(shape.edges[i]);
      const bool sent = h.port.written().contains("00 01 0A 56 3E");
      EXPECT_EQ(sent, shape.fallBeforePower >= 0 && int(i) >= shape.fallBeforePower) << i;
      EXPECT_EQ(h.panel.busyLamp(), shape.edges[i]);
    }
    // Sent once on the fall, or held back while the bus stays busy.
    const bool fell = shape.fallBeforePower >= 0;
    EXPECT_EQ(h.port.written().count("00 01 0A 56 3E"), fell ? 1 : 0);
    EXPECT_EQ(h.radio.isPowerPending(), !fell);
    EXPECT_EQ(h.panel.busyLamp(), !fell);
  }
}

TEST_F(BusLinkTest, ClosingThePortSendsThePendingPowerFrameBeforeRelease) {
  reportedKeyed(3);
  actions.closePort();
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "sleep 100", "dtr 1", "write 00 01 3F 56 C7",
                                     "sleep 5", "close"}));
}

TEST_F(BusLinkTest, PowerLevelsAboveSixtyThreeSendNothing) {
  run([&] { link.sendPowerLevel(64); });
  run([&] { link.sendPowerLevel(255); });
  EXPECT_TRUE(port.written().isEmpty());
  run([&] { link.sendPowerLevel(0); });
  run([&] { link.sendPowerLevel(1); });
  EXPECT_EQ(port.written(), (QStringList{"00 01 00 56 9A", "00 01 01 56 F3"}));
}

TEST_F(BusLinkTest, FrameGoesOutWhileBusy) {
  port.cts(true);
  actions.reset();
  EXPECT_EQ(port.written(), (QStringList{"00 00 01 08 7C"}));
}

}  // namespace
