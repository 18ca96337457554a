// Tuning: the band clamp and the frames of a frequency pair, the display that
// waits for the acknowledgement, stepping by button and wheel, step and shift.
#include "panel/FrequencyText.h"
#include "support/StationHarness.h"

namespace {

class Tuning : public StationTest {};

TEST_F(Tuning, AFrequencyPairIsClampedToTheBandAndSentAsTwoFrames) {
  struct Case {
    const char* name;
    bool uhf;
    int shiftIndex;
    std::uint32_t rx, tx;
    const char* rxFrame;
    const char* txFrame;
    const char* rxText;
    const char* txText;
  };
  // Shift indexes: 1 is -7.6 MHz, 2 is -0.6 MHz, 3 none.
  const Case cases[] = {
      {"UHF default", true, 3, 433000000, 433000000, "03 24 40 3F F7", "02 24 40 3F 21", "433.0000", "433.0000"},
      {"VHF default", false, 3, 145500000, 145500000, "03 1A 90 3F AD", "02 1A 90 3F 7B", "145.5000", "145.5000"},
      {"UHF shift -7.6", true, 1, 438650000, 431050000, "03 27 C8 3F 92", "02 23 08 3F 16", "438.6500", "431.0500"},
      {"VHF shift -0.6", false, 2, 145600000, 145000000, "03 1A A0 3F 06", "02 1A 40 3F 9A", "145.6000", "145.0000"},
      {"UHF 470 clamps to 469", true, 3, 470000000, 473000000, "03 3A C0 3F 96", "02 3A C0 3F 40", "469.0000", "469.0000"},
      {"UHF just below the top passes", true, 3, 469975000, 469975000, nullptr, nullptr, "469.9750", "469.9750"},
      {"UHF below the band", true, 3, 402975000, 433000000, "03 11 80 3F 6F", nullptr, "403.0000", "433.0000"},
      {"VHF 136", false, 3, 136000000, 136000000, "03 14 A0 3F 07", nullptr, "136.0000", "136.0000"},
      {"VHF 178", false, 3, 178000000, 178000000, "03 2E 40 3F A9", nullptr, "177.0000", "177.0000"},
      {"UHF low tx gets band low plus shift", true, 1, 403500000, 395900000, nullptr, "02 0C C0 3F 45", "403.5000", "395.4000"},
      {"UHF high tx gets 469 plus shift", true, 2, 433000000, 470000000, nullptr, "02 3A 60 3F 84", "433.0000", "468.4000"},
      {"VFO wrapped below zero counts as above", true, 3, 4294967296u - 25000, 433000000, "03 3A C0 3F 96", nullptr, "469.0000", "433.0000"},
      {"off-grid memory frequency", true, 3, 433010000, 433010000, "03 24 41 3F", nullptr, "433.0100", "433.0100"},
  };
  for (const auto& c : cases) {
    connectBand(c.uhf);
    run([&] { radio.setShift(c.shiftIndex); });
    port.clear();
    run([&] { radio.tuneTo(c.rx, c.tx, RadioMode::Memory); });
    const QStringList w = port.written();
    ASSERT_EQ(w.size(), 2) << c.name;
    if (c.rxFrame) {
      EXPECT_TRUE(w[0].startsWith(c.rxFrame)) << c.name << ": " << w[0];
    }
    if (c.txFrame) {
      EXPECT_EQ(w[1], c.txFrame) << c.name;
    }
    EXPECT_EQ(frequencyText(radio.tunedRxHz()), c.rxText) << c.name;
    EXPECT_EQ(frequencyText(radio.tunedTxHz()), c.txText) << c.name;
    EXPECT_EQ(panel.displayColor(), Colors::aqua);
    EXPECT_TRUE(radio.isAwaitingTuneAck());
  }
}

TEST_F(Tuning, TextWaitsForTheAcknowledgementAndAFailedSendLeavesNoAckAwaited) {
  connectBand();
  run([&] { radio.tuneTo(433025000, 433025000, RadioMode::Vfo); });
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
  port.receive({0x00, 0x00, 0x00, 0x1E, 0x57});
  EXPECT_EQ(panel.displayText(), "433.0250");

  port.failDtr = true;
  run([&] { radio.tuneTo(433050000, 433050000, RadioMode::Memory); });
  EXPECT_FALSE(radio.isAwaitingTuneAck());
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "433.0500");
  EXPECT_EQ(panel.displayColor(), Colors::aqua);
  EXPECT_EQ(prompter.boxes.size(), 1);
}

TEST_F(Tuning, WorkedSequenceOfShiftStepsAndCsq) {
  connectBand();
  auto sent = [this] {
    const QStringList w = port.written();
    port.clear();
    return w;
  };
  // The frames written out by hand: channel (hz / 6250 - 60000), checksum.
  const QString rx433000 = "03 24 40 3F F7", tx433000 = "02 24 40 3F 21";
  const QString tx425400 = "02 1F 80 3F B8";
  const QString rx433025 = "03 24 44 3F CC", tx425425 = "02 1F 84 3F 83";
  const QString tx417800 = "02 1A C0 3F 19";

  actions.setShift(1);  // "-7.6"
  EXPECT_EQ(sent(), (QStringList{rx433000, tx425400}));
  actions.stepUp();
  EXPECT_EQ(sent(), (QStringList{rx433025, tx425425}));
  actions.stepDown();
  EXPECT_EQ(sent(), (QStringList{rx433000, tx417800}));
  actions.enterCarrierSquelch();
  EXPECT_EQ(sent(), (QStringList{"01 02 00 40 9E", rx433000, tx417800}));
  actions.setShift(3);  // "0"
  EXPECT_EQ(sent(), (QStringList{rx433000, tx433000}));
  EXPECT_EQ(radio.rxHz(), 433000000u);
  EXPECT_EQ(radio.txHz(), 433000000u);
}

TEST_F(Tuning, BusyWarnsThenStepsWithTheValuesCurrentWhenTheBoxCloses) {
  connectBand();
  port.cts(true);
  port.clear();
  // While the box is open a scanner tick or a signal moves the VFO on.
  prompter.whileOpen = [this] { radio.setVfo(440000000, 440000000); };
  actions.stepUp();
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: busy from RTX"}));
  EXPECT_EQ(radio.rxHz(), 440025000u);
  EXPECT_EQ(port.written().size(), 2);
}

TEST_F(Tuning, WheelStepsOnlyWhileTheBusIsFree) {
  connectBand();
  int focus = 0;
  panel.focusMainWindow.connect([&] { ++focus; });
  actions.wheelUp();
  EXPECT_EQ(port.calls.first(), "sleep 1");
  EXPECT_EQ(port.calls.last(), "sleep 1");
  EXPECT_EQ(radio.rxHz(), 433025000u);
  port.cts(true);
  port.clear();
  actions.wheelDown();
  EXPECT_EQ(port.calls, (QStringList{"sleep 1"}));
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_EQ(focus, 2);
}

TEST_F(Tuning, WheelBeforeAConnectionChangesNothing) {
  actions.wheelUp();
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(radio.rxHz(), 0u);
}

TEST_F(Tuning, StepSelectorSetsTheStepAndSendsNothing) {
  connectBand();
  const std::uint32_t steps[] = {10000000, 1000000, 500000, 25000, 12500, 6250};
  for (int index = 0; index < 6; ++index) {
    actions.setStep(index);
    EXPECT_EQ(radio.stepHz(), steps[index]);
    EXPECT_EQ(panel.step.position(), index);
  }
  EXPECT_TRUE(port.calls.isEmpty());
  // 10 MHz up from 463 MHz leaves the band: the radio gets 469 MHz.
  actions.setStep(0);
  radio.setVfo(463000000, 463000000);
  actions.stepUp();
  EXPECT_EQ(radio.rxHz(), 473000000u);
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "469.0000");
  actions.stepDown();
  EXPECT_EQ(frequencyText(radio.tunedRxHz()), "463.0000");
}

}  // namespace
