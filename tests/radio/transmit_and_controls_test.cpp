// Push-to-talk and power, squelch, IF width and the panel functions: the
// frames each sends.
#include <QTest>

#include "support/StationHarness.h"

namespace {

class TransmitAndControls : public StationTest {
 protected:
  void SetUp() override { connectBand(); }
};

TEST_F(TransmitAndControls, ControlActionsSendTheirFrames) {
  struct Case {
    const char* name;
    std::function<void(OperatorActions&)> action;
    QStringList frames;
  };
  const Case cases[] = {
      {"squelch to 0", [](OperatorActions& a) { a.setSquelch(0); }, {"00 0A 3F 56 E9"}},
      {"squelch to 3", [](OperatorActions& a) { a.setSquelch(3); }, {"00 0A 00 56 B4"}},
      {"IF to 12.5", [](OperatorActions& a) { a.setIfWidth(2); }, {"02 32 00 40 C1"}},
      {"IF to 20", [](OperatorActions& a) { a.setIfWidth(1); }, {"02 50 00 40 CA"}},
      {"LAMP three times",
       [](OperatorActions& a) {
         for (int i = 0; i < 3; ++i) a.toggleLamp();
       },
       {"05 02 D4 58 1D", "05 02 00 58 C7", "05 02 D4 58 1D"}},
      {"KEY twice",
       [](OperatorActions& a) {
         a.toggleKeyLight();
         a.toggleKeyLight();
       },
       {"05 03 D4 58 6D", "05 03 00 58 B7"}},
      {"power selector to 0", [](OperatorActions& a) { a.setPower(0); }, {"00 01 01 56 F3"}},
      {"power selector to 3", [](OperatorActions& a) { a.setPower(3); }, {"00 01 3F 56 C7"}},
  };
  for (const auto& c : cases) {
    port.clear();
    c.action(actions);
    EXPECT_EQ(port.written(), c.frames) << c.name;
  }
  // The selectors' positions follow the radio's settings.
  EXPECT_EQ(panel.squelch.position(), 3);
  EXPECT_EQ(panel.ifWidth.position(), 1);
  EXPECT_EQ(panel.power.position(), 3);
}

TEST_F(TransmitAndControls, LampFlagChangesOnlyWhenItsFrameWentOut) {
  port.failDtr = true;
  actions.toggleLamp();
  EXPECT_FALSE(radio.isLampOn());
  port.failDtr = false;
  actions.toggleLamp();
  EXPECT_TRUE(radio.isLampOn());
}

TEST_F(TransmitAndControls, PttButtonTwiceAndTheDeferredPowerFrame) {
  actions.setPower(0);
  port.clear();
  actions.togglePtt();
  EXPECT_TRUE(panel.pttPressed());
  EXPECT_EQ(port.written(), (QStringList{"05 01 01 57 DA"}));
  EXPECT_EQ(radio.powerLevel(), 10);
  // The radio reports PTT on (the echo), then the bus falls free.
  port.cts(true);
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  EXPECT_TRUE(panel.transmitLamp());
  port.clear();
  port.cts(false);
  EXPECT_EQ(port.calls, (QStringList{"sleep 100", "dtr 1", "write 00 01 0A 56 3E", "sleep 5"}));
  port.clear();
  actions.togglePtt();
  EXPECT_FALSE(panel.pttPressed());
  EXPECT_EQ(port.written(), (QStringList{"05 01 00 57 B3"}));
}

TEST_F(TransmitAndControls, PttButtonShowsPressedEvenWhenItsFrameFails) {
  port.failDtr = true;
  actions.togglePtt();
  EXPECT_TRUE(radio.isPttOn());
  EXPECT_TRUE(panel.pttPressed());
  EXPECT_EQ(prompter.boxes.size(), 1);
}

TEST_F(TransmitAndControls, SpaceBarHeldGivesOnePttOnAndOnePttOff) {
  // How a held key's repeats arrive: flagged as repeats, or as plain
  // release and press pairs one right after the other.
  struct Case {
    const char* name;
    bool flagged;
  };
  for (const Case& c : {Case{"flagged repeats", true}, Case{"release-press pairs", false}}) {
    SCOPED_TRACE(c.name);
    port.clear();
    actions.keyPressed(Qt::Key_A);  // not the space bar
    actions.keyPressed(Qt::Key_Space);
    EXPECT_TRUE(radio.isPttOn());
    EXPECT_FALSE(panel.pttPressed());  // the radio's report sets the look
    for (int i = 0; i < 10; ++i) {
      actions.keyReleased(Qt::Key_Space, c.flagged);
      actions.keyPressed(Qt::Key_Space, c.flagged);
      QTest::qWait(10);  // the keyboard's repeat rate
    }
    EXPECT_TRUE(radio.isPttOn());
    actions.keyReleased(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !radio.isPttOn(); }, 1000));
    QTest::qWait(2 * OperatorActions::KeyRepeatGapMs);
    EXPECT_EQ(port.written(), (QStringList{"05 01 01 57 DA", "05 01 00 57 B3"}));
    EXPECT_EQ(radio.powerLevel(), 30);  // power selector at its start position
  }
}

TEST_F(TransmitAndControls, ASecondReleaseOfTheSpaceBarSendsNothing) {
  actions.keyPressed(Qt::Key_Space);
  actions.keyReleased(Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !radio.isPttOn(); }, 5000));
  EXPECT_EQ(port.written(), (QStringList{"05 01 01 57 DA", "05 01 00 57 B3"}));
  port.clear();
  actions.keyReleased(Qt::Key_Space);
  QTest::qWait(2 * OperatorActions::KeyRepeatGapMs);
  EXPECT_TRUE(port.written().isEmpty()) << port.written();
}

TEST_F(TransmitAndControls, PttOnReportBeforeAnyKeyingDefersLevelZero) {
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  port.clear();
  port.cts(false);
  EXPECT_EQ(port.written(), (QStringList{"00 01 00 56 9A"}));
}

}  // namespace
