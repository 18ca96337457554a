// The radio's reports as the program receives them: which status frames count
// in a chunk, what each one does to the radio and the panel, and the traffic
// log line of every chunk.
#include "support/StationHarness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cat(Bytes a, const Frame& f, Bytes tail = {}) {
  a.insert(a.end(), f.begin(), f.end());
  a.insert(a.end(), tail.begin(), tail.end());
  return a;
}

class StatusReports : public StationTest {
 protected:
  void SetUp() override { connectBand(); }
  // The radio tuned to 433.025 MHz receive, 425.425 MHz transmit, in the
  // given mode, the tuning acknowledged, the display showing "before".
  void tuned(RadioMode mode = RadioMode::Vfo) {
    run([&] { radio.tuneTo(433025000, 425425000, mode); });
    port.receive(cat({}, StatTuneAck));
    port.clear();
    panel.displayText.set("before");
  }
};

TEST_F(StatusReports, StatusFramesAreRecognisedWhereverTheReadsCutThem) {
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    bool signal;  // signal present afterwards
  };
  const Case cases[] = {
      {"exact frame", {cat({}, StatSignalOn)}, true},
      {"after four other bytes", {cat({0x22, 0x33, 0x44, 0x55}, StatSignalOn)}, true},
      {"starting at five", {cat({0x22, 0x33, 0x44, 0x55, 0x66}, StatSignalOn)}, true},
      {"earlier byte equals its first", {cat({0x01}, StatSignalOn)}, true},
      {"split over two chunks", {{0x01, 0x00, 0x01}, {0x1D, 0xDC}}, true},
      {"a byte a read", {{0x01}, {0x00}, {0x01}, {0x1D}, {0xDC}}, true},
      {"short chunk", {{0x01, 0x00, 0x01, 0x1D}}, false},
      {"followed by other bytes", {cat({}, StatSignalOn, {0x77, 0x88})}, true},
  };
  for (const auto& c : cases) {
    port.receive(cat({}, StatSignalOff));
    ASSERT_FALSE(radio.isSignalPresent()) << c.name;
    for (const auto& chunk : c.chunks) port.receive(chunk);
    EXPECT_EQ(radio.isSignalPresent(), c.signal) << c.name;
    EXPECT_EQ(panel.signalLamp(), c.signal) << c.name;
  }
}

TEST_F(StatusReports, BytesLeftInTheReadBufferNeverCompleteAFrame) {
  panel.displayText.set("before");
  port.receive(cat({0x11}, StatGoCsq));
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
  panel.displayText.set("before");
  // Only the four bytes are new; the link's buffer still holds the end of
  // the earlier frame behind them, which would complete the frame again.
  port.receive({0x11, 0x00, 0x00, 0x05});
  EXPECT_EQ(panel.displayText(), "before");
}

TEST_F(StatusReports, EachStatusFrameHasItsEffects) {
  tuned(RadioMode::Memory);
  port.receive(cat({}, StatSignalOn));
  EXPECT_EQ(panel.applicationTitle(), "433.0250 RX signal");

  port.receive(cat({}, StatSignalOff));
  EXPECT_FALSE(panel.signalLamp());
  EXPECT_EQ(panel.applicationTitle(), "433.0250 no signal");
  EXPECT_EQ(radio.scanIntervalMs(), 1000);

  port.receive(cat({}, MsgPttOn));
  EXPECT_TRUE(radio.isPttOn());
  EXPECT_TRUE(panel.pttPressed());
  EXPECT_TRUE(panel.transmitLamp());
  EXPECT_EQ(panel.displayColor(), Colors::fuchsia);
  EXPECT_EQ(panel.displayText(), "425.4250");
  EXPECT_EQ(panel.applicationTitle(), "TX 425.4250");
  EXPECT_TRUE(radio.isPowerPending());

  port.receive(cat({}, MsgPttOff));
  EXPECT_FALSE(radio.isPttOn());
  EXPECT_FALSE(panel.pttPressed());
  EXPECT_FALSE(panel.transmitLamp());
  EXPECT_EQ(panel.displayColor(), Colors::aqua);  // the colour before transmitting
  EXPECT_EQ(panel.displayText(), "433.0250");
  EXPECT_EQ(panel.applicationTitle(), "433.0250 no signal");

  port.receive(cat({}, StatGoCsq));
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
}

TEST_F(StatusReports, TuneAckCountsOnlyWhileAwaited) {
  tuned();
  port.receive(cat({}, StatTuneAck));
  EXPECT_EQ(panel.displayText(), "before");
  run([&] { radio.tuneTo(433025000, 425425000, RadioMode::Vfo); });
  EXPECT_TRUE(radio.isAwaitingTuneAck());
  port.receive(cat({}, StatTuneAck));
  EXPECT_EQ(panel.displayText(), "433.0250");
  EXPECT_EQ(panel.applicationTitle(), "433.0250 no signal");
  EXPECT_FALSE(radio.isAwaitingTuneAck());
}

TEST_F(StatusReports, TwoPttOnReportsKeepFuchsiaAfterPttOff) {
  port.receive(cat({}, MsgPttOn));
  port.receive(cat({}, MsgPttOn));
  port.receive(cat({}, MsgPttOff));
  EXPECT_EQ(panel.displayColor(), Colors::fuchsia);
}

TEST_F(StatusReports, ReportsBeforeAnyTuningShowNoFrequency) {
  port.receive(cat({}, MsgPttOn));
  EXPECT_EQ(panel.displayText(), "");
  EXPECT_EQ(panel.applicationTitle(), "TX ");
  port.receive(cat({}, StatSignalOn));
  EXPECT_EQ(panel.applicationTitle(), " RX signal");
}

TEST_F(StatusReports, PttOffBeforeAnyPttOnDarkensTheDisplay) {
  // The colour restored is the one saved by a PTT-on report; before the
  // first there is none.
  port.receive(cat({}, MsgPttOff));
  EXPECT_EQ(panel.displayColor(), Colors::black);
}

TEST_F(StatusReports, LogLinesAreHexFilledWithBulletsAndText) {
  const QString bullet(QChar(0x2022));
  port.receive(cat({}, StatSignalOn));
  EXPECT_EQ(panel.trafficLog.lines().last(),
            "01 00 01 1D DC " + bullet.repeated(33) + " ...." + QChar(0x042C));
  port.receive({0x50});
  EXPECT_EQ(panel.trafficLog.lines().last(), "50 " + bullet.repeated(45) + " P");
  EXPECT_EQ(link.lastReceivedChar(), 'P');
  port.receive({0x41, 0x95, 0xE0, 0x7F, 0x0D});
  EXPECT_EQ(panel.trafficLog.lines().last(), "41 95 E0 7F 0D " + bullet.repeated(33) + " A" +
                                                 bullet + QChar(0x0430) + QChar(0x7F) + ".");
  EXPECT_EQ(link.lastReceivedChar(), '.');
}

TEST_F(StatusReports, LogKeepsThirtyOneLines) {
  ASSERT_EQ(panel.trafficLog.lines().size(), 1);  // the pane's one empty line
  for (int i = 0; i < 29; ++i) port.receive({0x41});
  EXPECT_EQ(panel.trafficLog.lines().size(), 30);
  port.receive({0x42});
  EXPECT_EQ(panel.trafficLog.lines().size(), 31);
  port.receive({0x43});
  EXPECT_EQ(panel.trafficLog.lines().size(), 31);
  EXPECT_TRUE(panel.trafficLog.lines().first().startsWith("41"));
  EXPECT_TRUE(panel.trafficLog.lines().last().startsWith("43"));
}

TEST_F(StatusReports, LargeChunkIsHandledInPiecesOfAtMost512) {
  Bytes big(1500, 0x41);
  // A frame at the start of the third piece is recognised there.
  std::copy(StatSignalOn.begin(), StatSignalOn.end(), big.begin() + 1024);
  const auto before = panel.trafficLog.lines().size();
  port.receive(big);
  EXPECT_EQ(panel.trafficLog.lines().size(), before + 3);
  EXPECT_TRUE(radio.isSignalPresent());
  EXPECT_TRUE(port.waiting.empty());
  const auto& lines = panel.trafficLog.lines();
  EXPECT_EQ(lines[lines.size() - 3].size(), 512 * 3 + 1 + 512);
  EXPECT_EQ(lines.last().size(), 476 * 3 + 1 + 476);
}

}  // namespace
