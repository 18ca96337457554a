// The real serial backend on a pseudo-terminal pair: the port opens the slave,
// the test plays the radio interface on the master.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "link/SerialComPort.h"
#include "support/ErrorOf.h"
#include "support/Pty.h"

namespace {

class SerialLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    port.setPortName(pty.slavePath());
    port.onBytesReceived = [this](int count) { rx.push_back(count); };
    port.onCtsChanged = [this](bool on) { cts.push_back({on, port.isOpen()}); };
    port.onLost = [this](const QString& text) { lost << text; };
  }

  QByteArray readAll() {
    std::uint8_t buffer[256];
    const int n = port.read(buffer, sizeof buffer);
    return QByteArray(reinterpret_cast<const char*>(buffer), n);
  }

  struct CtsEvent {
    bool on;
    bool connectedInside;
    bool operator==(const CtsEvent&) const = default;
  };

  Pty pty;
  SerialComPort port;
  std::vector<int> rx;
  std::vector<CtsEvent> cts;
  QStringList lost;
};

TEST_F(SerialLine, OpenAppliesTheRadioInterfaceLineSettings) {
  port.open();
  ASSERT_TRUE(port.isOpen());

  termios settings{};
  ASSERT_EQ(tcgetattr(pty.slave(), &settings), 0);
  EXPECT_EQ(cfgetispeed(&settings), speed_t(B9600));
  EXPECT_EQ(cfgetospeed(&settings), speed_t(B9600));
  EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_FALSE(settings.c_cflag & PARENB);
  EXPECT_FALSE(settings.c_cflag & CSTOPB);
  EXPECT_FALSE(settings.c_cflag & CRTSCTS);
  EXPECT_FALSE(settings.c_iflag & (IXON | IXOFF));
  // Raw bytes: a frame's 0x0D or 0x11 must pass untouched.
  EXPECT_FALSE(settings.c_lflag & (ICANON | ECHO));
  EXPECT_FALSE(settings.c_oflag & OPOST);
}

TEST_F(SerialLine, CtsIsReportedOnceInsideOpenAndOnceInsideCloseWhileOpen) {
  port.open();
  port.open();  // already open: nothing
  EXPECT_EQ(cts, (std::vector<CtsEvent>{{false, true}}));

  port.close();
  port.close();  // already closed: nothing
  EXPECT_EQ(cts, (std::vector<CtsEvent>{{false, true}, {false, true}}));
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialLine, WrittenBytesArriveAtTheFarEnd) {
  port.open();
  const std::uint8_t frame[] = {0x03, 0x24, 0x40, 0x3F, 0xF7};
  port.write(frame, 5);
  EXPECT_EQ(pty.receive(5), QByteArray("\x03\x24\x40\x3F\xF7", 5));
}

TEST_F(SerialLine, ReceivedBytesAreAnnouncedWithTheirCountAndReadBack) {
  port.open();
  pty.send(QByteArray("\x00\x00\x00\x1E\x57", 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rx.empty(); }, 2000));
  EXPECT_EQ(rx, std::vector<int>{5});
  EXPECT_EQ(readAll(), QByteArray("\x00\x00\x00\x1E\x57", 5));
  QTest::qWait(50);
  EXPECT_EQ(rx.size(), 1u);  // all read: nothing more to announce
}

TEST_F(SerialLine, BytesLeftWaitingByTheHandlerAreAnnouncedAgain) {
  QByteArray got;
  port.onBytesReceived = [&](int count) {
    rx.push_back(count);
    std::uint8_t two[2];
    got.append(reinterpret_cast<const char*>(two), port.read(two, 2));
  };
  port.open();
  pty.send("ABCDE");
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 5; }, 2000));
  EXPECT_EQ(rx, (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(got, QByteArray("ABCDE"));
}

TEST_F(SerialLine, ABurstLongerThanTheInputQueueArrivesInFull) {
  QByteArray got;
  port.onBytesReceived = [&](int count) {
    rx.push_back(count);
    got += readAll();
  };
  port.open();
  QByteArray burst;
  for (int i = 0; i < 3000; ++i) burst += char(i % 251);
  pty.send(burst);
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == burst.size(); }, 3000));
  EXPECT_EQ(got, burst);
  for (int count : rx) EXPECT_LE(count, 1024);
}

TEST_F(SerialLine, NoEventIsDeliveredWhileAHandlerRunsANestedLoop) {
  int depth = 0;
  int deepest = 0;
  QByteArray got;
  port.onBytesReceived = [&](int count) {
    rx.push_back(count);
    deepest = std::max(deepest, ++depth);
    std::uint8_t buffer[64];
    got.append(reinterpret_cast<const char*>(buffer), port.read(buffer, sizeof buffer));
    if (rx.size() == 1) {
      // Like a modal box opened by the handler: more bytes come meanwhile.
      pty.send("second");
      QTest::qWait(150);
    }
    --depth;
  };
  port.open();
  pty.send("first");
  ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() == 11; }, 2000));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(rx, (std::vector<int>{5, 6}));
  EXPECT_EQ(got, QByteArray("firstsecond"));
}

TEST_F(SerialLine, OpeningFailsWithTheSystemsReason) {
  const struct {
    QString path;
    const char* text;
  } cases[] = {
      {QStringLiteral("/dev/ribscan-no-such-device"),
       "Unable to open com port (win error code: 2)"},
      {QStringLiteral("/dev/null"), "Unable to open com port (win error code: 25)"},
  };
  for (const auto& c : cases) {
    port.setPortName(c.path);
    EXPECT_EQ(errorOf([&] { port.open(); }), QString::fromLatin1(c.text)) << c.path.toStdString();
    EXPECT_FALSE(port.isOpen());
  }
  EXPECT_TRUE(cts.empty());
}

TEST_F(SerialLine, ASecondOpenerOfTheDeviceIsRefusedAndTheFirstCarriesOn) {
  port.open();
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);

  SerialComPort second;
  second.setPortName(pty.slavePath());
  EXPECT_EQ(errorOf([&] { second.open(); }),
            QStringLiteral("Unable to open com port (win error code: 16)"));
  EXPECT_FALSE(second.isOpen());

  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave(), &after), 0);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  pty.send("ok");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rx.empty(); }, 2000));
  EXPECT_EQ(readAll(), QByteArray("ok"));

  port.close();
  second.open();
  EXPECT_TRUE(second.isOpen());
}

TEST_F(SerialLine, OperationsOnAClosedPortFailWithInvalidHandle) {
  std::uint8_t byte = 0;
  const struct {
    const char* name;
    std::function<void()> operation;
    const char* text;
  } cases[] = {
      {"write", [&] { port.write(&byte, 1); }, "WriteFile function failed (win error code: 6)"},
      {"read", [&] { port.read(&byte, 1); }, "ReadFile function failed (win error code: 6)"},
      {"dtr", [&] { port.setDtr(true); }, "EscapeCommFunction function failed (win error code: 6)"},
      {"rts", [&] { port.setRts(false); },
       "EscapeCommFunction function failed (win error code: 6)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errorOf(c.operation), QString::fromLatin1(c.text)) << c.name;
}

TEST_F(SerialLine, ControlLinesOfADeviceWithoutModemLinesFail) {
  port.open();  // the initial drop of DTR and RTS is skipped quietly here
  const std::function<void()> requests[] = {[&] { port.setDtr(true); }, [&] { port.setDtr(false); },
                                            [&] { port.setRts(true); },
                                            [&] { port.setRts(false); }};
  for (const auto& request : requests)
    EXPECT_TRUE(
        errorOf(request).startsWith(QStringLiteral("EscapeCommFunction function failed (")));
  EXPECT_TRUE(port.isOpen());
}

TEST_F(SerialLine, AHungUpDeviceIsReportedLostOnceAndThePortOpensAgain) {
  port.open();
  cts.clear();
  pty.closeMaster();  // the adapter is pulled

  ASSERT_TRUE(QTest::qWaitFor([&] { return !lost.isEmpty(); }, 2000));
  QTest::qWait(300);  // no storm of reports follows
  ASSERT_EQ(lost.size(), 1);
  EXPECT_EQ(
      lost.first(),
      QStringLiteral("The serial device %1 has gone (win error code: 5)").arg(pty.slavePath()));
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(cts.empty());  // the line is gone: no CTS report on the way out
  EXPECT_TRUE(rx.empty());

  port.close();  // already closed: nothing
  EXPECT_TRUE(cts.empty());

  Pty next;
  ASSERT_TRUE(next.ok());
  port.setPortName(next.slavePath());
  port.open();
  EXPECT_TRUE(port.isOpen());
  const std::uint8_t frame[] = {0x05, 0x01, 0x01, 0x57, 0xDA};
  port.write(frame, 5);
  EXPECT_EQ(next.receive(5), QByteArray("\x05\x01\x01\x57\xDA", 5));
  next.send("P");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rx.empty(); }, 2000));
  EXPECT_EQ(readAll(), QByteArray("P"));
}

}  // namespace
