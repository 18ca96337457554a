// Typing a frequency: the keys as they build it, and what Enter, Escape,
// Backspace and a frequency outside the band do.
#include <gtest/gtest.h>

#include <QTest>

#include "panel/FrequencyEntry.h"
#include "support/StationHarness.h"

namespace {

struct Typed {
  const char* keys;  // '<' takes a character back
  const char* text;
  std::int64_t hz;  // -1: no frequency
};

const Typed kTyped[] = {
    {"433050", "433.050", 433050000},
    {"433.0125", "433.0125", 433012500},
    {"145.5", "145.5", 145500000},
    {"4", "4", 4000000},
    {"433..1", "433.1", 433100000},            // a second point is no point
    {"433.1234567", "433.123456", 433123456},  // six decimals at most
    {"4a3b3", "433", 433000000},               // only digits and the point
    {"4331<<2", "433.2", 433200000},           // the point comes back by itself
    {"4331<<<2", "432", 432000000},
    {"4<", "", -1},
    {".5", ".5", 500000},
};

TEST(FrequencyEntry, KeysBuildTheFrequencyInMegahertz) {
  for (const Typed& t : kTyped) {
    SCOPED_TRACE(t.keys);
    FrequencyEntry entry;
    for (const char* k = t.keys; *k; ++k) {
      if (*k == '<')
        entry.erase();
      else
        entry.type(QLatin1Char(*k));
    }
    EXPECT_EQ(entry.text(), QLatin1String(t.text));
    EXPECT_EQ(entry.isActive(), *t.text != 0);
    const auto hz = entry.hz();
    EXPECT_EQ(hz ? std::int64_t(*hz) : -1, t.hz);
  }
}

class TypedFrequency : public StationTest {
 protected:
  void SetUp() override { connectBand(); }
  void type(const char* keys) {
    for (const char* k = keys; *k; ++k) actions.keyPressed(*k == '.' ? int(Qt::Key_Period) : *k);
  }
};

TEST_F(TypedFrequency, EnterTunesWhatWasTypedAsAStepWould) {
  actions.setShift(2);  // -0.6 MHz
  port.clear();
  type("433.05");
  // Over the display in a colour of its own, the radio's text kept beneath.
  EXPECT_EQ(panel.shownText(), "433.05_");
  EXPECT_EQ(panel.shownColor(), Colors::yellow);
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
  EXPECT_TRUE(port.calls.isEmpty());

  actions.keyPressed(Qt::Key_Return);
  // 433.05 MHz is channel 9288 (24 48); 432.45 MHz transmit 9192 (23 E8).
  const QStringList sent = port.written();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_TRUE(sent[0].startsWith("03 24 48 3F")) << sent[0];
  EXPECT_TRUE(sent[1].startsWith("02 23 E8 3F")) << sent[1];
  EXPECT_EQ(radio.rxHz(), 433050000u);
  EXPECT_EQ(radio.txHz(), 432450000u);
  EXPECT_EQ(panel.shownText(), "go \"CSQ\" ");
  EXPECT_EQ(panel.shownColor(), panel.displayColor());
}

TEST_F(TypedFrequency, OffTheRasterIsRoundedAndAScanStops) {
  actions.toggleScan();
  type("433053");  // 433.053 MHz: the nearest channel is 433.05
  actions.keyPressed(Qt::Key_Enter);
  EXPECT_EQ(radio.rxHz(), 433050000u);
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_TRUE(panel.step.enabled());
}

TEST_F(TypedFrequency, OutsideTheBandIsRefusedOnTheDisplay) {
  type("145.5");
  actions.keyPressed(Qt::Key_Return);
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_EQ(radio.rxHz(), 433000000u);
  EXPECT_EQ(panel.shownText(), "off band");
  EXPECT_EQ(panel.shownColor(), Colors::red);
  EXPECT_TRUE(prompter.boxes.isEmpty());
  // The word goes by itself, or with the next key typed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.shownText() == panel.displayText(); },
                              OperatorActions::EntryMessageMs + 2000));
  type("4");
  EXPECT_EQ(panel.shownText(), "4_");
  actions.keyPressed(Qt::Key_Escape);
  type("145.5");
  actions.keyPressed(Qt::Key_Return);
  ASSERT_EQ(panel.shownText(), "off band");
  type("4");
  EXPECT_EQ(panel.shownText(), "4_");
}

TEST_F(TypedFrequency, EscapeAndBackspaceTakeItBackAndTheSpaceBarStillKeys) {
  type("4335");
  EXPECT_EQ(panel.shownText(), "433.5_");
  actions.keyPressed(Qt::Key_Backspace);
  actions.keyPressed(Qt::Key_Backspace);
  EXPECT_EQ(panel.shownText(), "433_");
  actions.keyPressed(Qt::Key_Space);
  EXPECT_TRUE(radio.isPttOn());
  EXPECT_EQ(panel.shownText(), "433_");
  actions.keyReleased(Qt::Key_Space);
  actions.keyPressed(Qt::Key_Escape);
  EXPECT_EQ(panel.shownText(), panel.displayText());
  // Enter with nothing typed does nothing.
  port.clear();
  actions.keyPressed(Qt::Key_Return);
  EXPECT_TRUE(port.written().isEmpty());
}

TEST_F(TypedFrequency, NothingIsTypedWithoutAnOpenPort) {
  actions.closePort();
  type("433");
  EXPECT_EQ(panel.shownText(), panel.displayText());
}

}  // namespace
