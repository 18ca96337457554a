#include "support/RigFixture.h"

namespace {

class Tuner : public RigTest {};

TEST_F(Tuner, TuneToClampsBuildsFramesAndTexts) {
  struct Case {
    const char* name;
    bool uhf;
    std::int32_t shift;
    std::uint32_t rx, tx;
    const char* rxFrame;
    const char* txFrame;
    const char* rxText;
    const char* txText;
  };
  const Case cases[] = {
      {"UHF default", true, 0, 433000000, 433000000, "03 24 40 3F F7", "02 24 40 3F 21", "433.0000", "433.0000"},
      {"VHF default", false, 0, 145500000, 145500000, "03 1A 90 3F AD", "02 1A 90 3F 7B", "145.5000", "145.5000"},
      {"UHF shift -7.6", true, -7600000, 438650000, 431050000, "03 27 C8 3F 92", "02 23 08 3F 16", "438.6500", "431.0500"},
      {"VHF shift -0.6", false, -600000, 145600000, 145000000, "03 1A A0 3F 06", "02 1A 40 3F 9A", "145.6000", "145.0000"},
      {"UHF 470 clamps to 469", true, 0, 470000000, 473000000, "03 3A C0 3F 96", "02 3A C0 3F 40", "469.0000", "469.0000"},
      {"UHF just below the top passes", true, 0, 469975000, 469975000, nullptr, nullptr, "469.9750", "469.9750"},
      {"UHF below the band", true, 0, 402975000, 433000000, "03 11 80 3F 6F", nullptr, "403.0000", "433.0000"},
      {"VHF 136", false, 0, 136000000, 136000000, "03 14 A0 3F 07", nullptr, "136.0000", "136.0000"},
      {"VHF 178", false, 0, 178000000, 178000000, "03 2E 40 3F A9", nullptr, "177.0000", "177.0000"},
      {"UHF low tx gets band low plus shift", true, -7600000, 403500000, 395900000, nullptr, "02 0C C0 3F 45", "403.5000", "395.4000"},
      {"UHF high tx gets 469 plus shift", true, -600000, 433000000, 470000000, nullptr, "02 3A 60 3F 84", "433.0000", "468.4000"},
      {"VFO wrapped below zero counts as above", true, 0, 4294967296u - 25000, 433000000, "03 3A C0 3F 96", nullptr, "469.0000", "433.0000"},
      {"off-grid memory frequency", true, 0, 433010000, 433010000, "03 24 41 3F", nullptr, "433.0100", "433.0100"},
  };
  for (const auto& c : cases) {
    connectBand(c.uhf);
    rig.Shift = c.shift;
    rig.run([&] { rig.tuner.TuneTo(c.rx, c.tx, Colors::clAqua); });
    const QStringList w = port.written();
    ASSERT_EQ(w.size(), 2) << c.name;
    if (c.rxFrame) {
      EXPECT_TRUE(w[0].startsWith(c.rxFrame)) << c.name << ": " << w[0];
    }
    if (c.txFrame) {
      EXPECT_EQ(w[1], c.txFrame) << c.name;
    }
    EXPECT_EQ(rig.RxText, c.rxText) << c.name;
    EXPECT_EQ(rig.TxText, c.txText) << c.name;
    EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
    EXPECT_TRUE(rig.AwaitTuneAck);
  }
}

TEST_F(Tuner, TextWaitsForTheAcknowledgementAndAFailedSendLeavesNoAckAwaited) {
  connectBand();
  rig.panel.DisplayCaption.set("go");
  rig.run([&] { rig.tuner.TuneTo(433025000, 433025000, Colors::clLime); });
  EXPECT_EQ(rig.panel.DisplayCaption(), "go");
  port.receive({0x00, 0x00, 0x00, 0x1E, 0x57});
  EXPECT_EQ(rig.panel.DisplayCaption(), "433.0250");

  port.failDTR = true;
  rig.run([&] { rig.tuner.TuneTo(433050000, 433050000, Colors::clAqua); });
  EXPECT_FALSE(rig.AwaitTuneAck);
  EXPECT_EQ(rig.RxText, "433.0500");
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
  EXPECT_EQ(prompter.boxes.size(), 1);
}

TEST_F(Tuner, WorkedSequenceOfShiftStepsAndCsq) {
  connectBand();
  auto sent = [this] {
    const QStringList w = port.written();
    port.clear();
    return w;
  };
  auto rx = [](std::uint32_t hz) { return RigHarness::hex(withChecksum(3, (hz / 6250 - 60000) >> 8, (hz / 6250 - 60000) & 0xFF, 0x3F)); };
  auto tx = [](std::uint32_t hz) { return RigHarness::hex(withChecksum(2, (hz / 6250 - 60000) >> 8, (hz / 6250 - 60000) & 0xFF, 0x3F)); };

  rig.run([&] { rig.tuner.TrackBar4Change(1); });  // "-7.6"
  EXPECT_EQ(sent(), (QStringList{rx(433000000), tx(425400000)}));
  rig.run([&] { rig.tuner.ToolButton5Click(); });  // ">"
  EXPECT_EQ(sent(), (QStringList{rx(433025000), tx(425425000)}));
  rig.run([&] { rig.tuner.ToolButton4Click(); });  // "<"
  EXPECT_EQ(sent(), (QStringList{rx(433000000), tx(417800000)}));
  rig.run([&] { rig.commands.ToolButton7Click(); });  // "CSQ"
  EXPECT_EQ(sent(), (QStringList{"01 02 00 40 9E", rx(433000000), tx(417800000)}));
  rig.run([&] { rig.tuner.TrackBar4Change(3); });  // "0"
  EXPECT_EQ(sent(), (QStringList{rx(433000000), tx(433000000)}));
  EXPECT_EQ(rig.RxFreq, 433000000u);
  EXPECT_EQ(rig.TxFreq, 433000000u);
}

TEST_F(Tuner, BusyWarnsThenStepsWithTheValuesCurrentWhenTheBoxCloses) {
  connectBand();
  port.cts(true);
  port.clear();
  // While the box is open a scanner tick or a signal moves the VFO on.
  prompter.whileOpen = [this] { rig.RxFreq = 440000000; };
  rig.run([&] { rig.tuner.ToolButton5Click(); });
  EXPECT_EQ(prompter.boxes, (QStringList{"warning Warning: busy from RTX"}));
  EXPECT_EQ(rig.RxFreq, 440025000u);
  EXPECT_EQ(port.written().size(), 2);
}

TEST_F(Tuner, WheelStepsOnlyWhileTheBusIsFree) {
  connectBand();
  int focus = 0;
  rig.panel.FocusForm1.connect([&] { ++focus; });
  rig.run([&] { rig.tuner.FormMouseWheelUp(); });
  EXPECT_EQ(port.calls.first(), "sleep 1");
  EXPECT_EQ(port.calls.last(), "sleep 1");
  EXPECT_EQ(rig.RxFreq, 433025000u);
  port.cts(true);
  port.clear();
  rig.run([&] { rig.tuner.FormMouseWheelDown(); });
  EXPECT_EQ(port.calls, (QStringList{"sleep 1"}));
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_EQ(focus, 2);
}

TEST_F(Tuner, WheelBeforeAConnectionChangesNothing) {
  rig.run([&] { rig.tuner.FormMouseWheelUp(); });
  EXPECT_TRUE(prompter.boxes.isEmpty());
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(rig.RxFreq, 0u);
}

TEST_F(Tuner, StepSelectorSetsTheStepAndSendsNothing) {
  connectBand();
  const std::uint32_t steps[] = {10000000, 1000000, 500000, 25000, 12500, 6250};
  for (int pos = 0; pos < 6; ++pos) {
    rig.run([&] { rig.tuner.TrackBar3Change(pos); });
    EXPECT_EQ(rig.StepHz, steps[pos]);
  }
  EXPECT_TRUE(port.calls.isEmpty());
  // 10 MHz up from 463 MHz leaves the band: the radio gets 469 MHz.
  rig.run([&] { rig.tuner.TrackBar3Change(0); });
  rig.RxFreq = rig.TxFreq = 463000000;
  rig.run([&] { rig.tuner.StepUp(); });
  EXPECT_EQ(rig.RxFreq, 473000000u);
  EXPECT_EQ(rig.RxText, "469.0000");
  rig.run([&] { rig.tuner.StepDown(); });
  EXPECT_EQ(rig.RxText, "463.0000");
}

}  // namespace
