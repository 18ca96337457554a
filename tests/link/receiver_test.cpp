#include "support/RigFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes cat(Bytes a, const Frame& f, Bytes tail = {}) {
  a.insert(a.end(), f.begin(), f.end());
  a.insert(a.end(), tail.begin(), tail.end());
  return a;
}

class Receiver : public RigTest {
 protected:
  void SetUp() override {
    connectBand();
    rig.RxText = "433.0250";
    rig.TxText = "425.4250";
    rig.panel.DisplayCaption.set("before");
  }
};

TEST_F(Receiver, StatusFramesAreRecognisedOnlyWhereTheyMayStart) {
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    bool signal;  // SignalPresent afterwards
  };
  const Case cases[] = {
      {"exact frame", {cat({}, StatSignalOn)}, true},
      {"after four other bytes", {cat({0x22, 0x33, 0x44, 0x55}, StatSignalOn)}, true},
      {"starting at five", {cat({0x22, 0x33, 0x44, 0x55, 0x66}, StatSignalOn)}, false},
      {"earlier byte equals its first", {cat({0x01}, StatSignalOn)}, false},
      {"split over two chunks", {{0x01, 0x00, 0x01}, {0x1D, 0xDC}}, false},
      {"short chunk", {{0x01, 0x00, 0x01, 0x1D}}, false},
      {"followed by other bytes", {cat({}, StatSignalOn, {0x77, 0x88})}, true},
  };
  for (const auto& c : cases) {
    rig.SignalPresent = false;
    rig.panel.SignalLamp.set(false);
    for (const auto& chunk : c.chunks) port.receive(chunk);
    EXPECT_EQ(rig.SignalPresent, c.signal) << c.name;
    EXPECT_EQ(rig.panel.SignalLamp(), c.signal) << c.name;
  }
}

TEST_F(Receiver, NoMatchOnBytesLeftFromAnEarlierChunk) {
  port.receive(cat({}, StatSignalOn));
  rig.SignalPresent = false;
  // Only the first three bytes are new; the rest of the buffer still holds
  // the earlier frame.
  port.receive({0x22, 0x01, 0x00});
  EXPECT_FALSE(rig.SignalPresent);
}

TEST_F(Receiver, EachStatusFrameHasItsEffects) {
  rig.Timer2.setInterval(100);
  port.receive(cat({}, StatSignalOn));
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 RX signal");

  port.receive(cat({}, StatSignalOff));
  EXPECT_FALSE(rig.panel.SignalLamp());
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 no signal");
  EXPECT_EQ(rig.Timer2.Interval(), 1000);

  rig.panel.DisplayForeColor.set(Colors::clAqua);
  port.receive(cat({}, MsgPttOn));
  EXPECT_TRUE(rig.PttOn);
  EXPECT_TRUE(rig.panel.PttDown());
  EXPECT_TRUE(rig.panel.TxLamp());
  EXPECT_EQ(rig.SavedForeColor, Colors::clAqua);
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clFuchsia);
  EXPECT_EQ(rig.panel.DisplayCaption(), "425.4250");
  EXPECT_EQ(rig.panel.ApplicationTitle(), "TX 425.4250");
  EXPECT_TRUE(rig.PowerPending);

  port.receive(cat({}, MsgPttOff));
  EXPECT_FALSE(rig.PttOn);
  EXPECT_FALSE(rig.panel.PttDown());
  EXPECT_FALSE(rig.panel.TxLamp());
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clAqua);
  EXPECT_EQ(rig.panel.DisplayCaption(), "433.0250");
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 no signal");

  port.receive(cat({}, StatGoCsq));
  EXPECT_EQ(rig.panel.DisplayCaption(), "go \"CSQ\" ");
}

TEST_F(Receiver, TuneAckCountsOnlyWhileAwaited) {
  port.receive(cat({}, StatTuneAck));
  EXPECT_EQ(rig.panel.DisplayCaption(), "before");
  rig.AwaitTuneAck = true;
  port.receive(cat({}, StatTuneAck));
  EXPECT_EQ(rig.panel.DisplayCaption(), "433.0250");
  EXPECT_EQ(rig.panel.ApplicationTitle(), "433.0250 no signal");
  EXPECT_FALSE(rig.AwaitTuneAck);
}

TEST_F(Receiver, TwoPttOnReportsKeepFuchsiaAfterPttOff) {
  port.receive(cat({}, MsgPttOn));
  port.receive(cat({}, MsgPttOn));
  port.receive(cat({}, MsgPttOff));
  EXPECT_EQ(rig.panel.DisplayForeColor(), Colors::clFuchsia);
}

TEST_F(Receiver, LogLinesAreHexFilledWithBulletsAndText) {
  const QString bullet(QChar(0x2022));
  port.receive(cat({}, StatSignalOn));
  EXPECT_EQ(rig.panel.Memo1.lines().last(),
            "01 00 01 1D DC " + bullet.repeated(33) + " ...." + QChar(0x042C));
  port.receive({0x50});
  EXPECT_EQ(rig.panel.Memo1.lines().last(), "50 " + bullet.repeated(45) + " P");
  EXPECT_EQ(rig.LastRxChar, 'P');
  port.receive({0x41, 0x95, 0xE0, 0x7F, 0x0D});
  EXPECT_EQ(rig.panel.Memo1.lines().last(),
            "41 95 E0 7F 0D " + bullet.repeated(33) + " A" + bullet + QChar(0x0430) + QChar(0x7F) + ".");
  EXPECT_EQ(rig.LastRxChar, '.');
}

TEST_F(Receiver, LogKeepsThirtyOneLines) {
  ASSERT_EQ(rig.panel.Memo1.lines().size(), 1);  // the pane's one empty line
  for (int i = 0; i < 29; ++i) port.receive({0x41});
  EXPECT_EQ(rig.panel.Memo1.lines().size(), 30);
  port.receive({0x42});
  EXPECT_EQ(rig.panel.Memo1.lines().size(), 31);
  port.receive({0x43});
  EXPECT_EQ(rig.panel.Memo1.lines().size(), 31);
  EXPECT_TRUE(rig.panel.Memo1.lines().first().startsWith("41"));
  EXPECT_TRUE(rig.panel.Memo1.lines().last().startsWith("43"));
}

TEST_F(Receiver, LargeChunkIsHandledInPiecesOfAtMost512) {
  Bytes big(1500, 0x41);
  // A frame at the start of the third piece is recognised there.
  std::copy(StatSignalOn.begin(), StatSignalOn.end(), big.begin() + 1024);
  const int before = rig.panel.Memo1.lines().size();
  port.receive(big);
  EXPECT_EQ(rig.panel.Memo1.lines().size(), before + 3);
  EXPECT_TRUE(rig.SignalPresent);
  EXPECT_TRUE(port.waiting.empty());
  const auto& lines = rig.panel.Memo1.lines();
  EXPECT_EQ(lines[lines.size() - 3].size(), 512 * 3 + 1 + 512);
  EXPECT_EQ(lines.last().size(), 476 * 3 + 1 + 476);
}

}  // namespace
