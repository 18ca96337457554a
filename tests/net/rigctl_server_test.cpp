// The rigctld port on loopback: several clients at once, a client that goes
// with the transmitter keyed, and input that must not hurt.
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "net/RigctlServer.h"
#include "net/RigctlSession.h"
#include "support/StationHarness.h"

namespace {

class RigctlServerTest : public StationTest {
 protected:
  void SetUp() override {
    connectBand();
    QString error;
    ASSERT_TRUE(station.startRigctld(IpAddress::loopback(), 0, &error)) << error.toStdString();
  }
  std::unique_ptr<QTcpSocket> client() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, station.rigctldPort());
    EXPECT_TRUE(socket->waitForConnected(2000));
    return socket;
  }
  // Sends a line and waits for `lines` lines of reply.
  static QByteArray ask(QTcpSocket& socket, const QByteArray& line, int lines = 1) {
    socket.write(line + '\n');
    QByteArray reply;
    (void)QTest::qWaitFor(
        [&] {
          reply += socket.readAll();
          return reply.count('\n') >= lines;
        },
        2000);
    return reply;
  }
  static bool closedByServer(QTcpSocket& socket) {
    return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                           3000);
  }
};

TEST_F(RigctlServerTest, APortInUseIsRefusedWithTheSystemsReason) {
  StationHarness second;
  QString error;
  const quint16 taken = station.rigctldPort();
  EXPECT_FALSE(second.station.startRigctld(IpAddress::loopback(), taken, &error));
  EXPECT_EQ(error, QStringLiteral("cannot listen on 127.0.0.1 port %1: %2")
                       .arg(taken)
                       .arg(QString::fromLocal8Bit(std::strerror(EADDRINUSE))));
  EXPECT_EQ(second.station.rigctld(), nullptr);
  EXPECT_EQ(second.station.rigctldPort(), 0);
}

TEST_F(RigctlServerTest, SeveralClientsAreServedInTurn) {
  auto tracker = client();
  auto logger = client();
  tracker->write("F 433050000\nF 433075000\n");
  logger->write("f\nt\n");
  // Held in a handler of the program's own until both clients' lines have
  // arrived, the server takes none of them; from then on only the turns
  // decide the order, whatever the sockets' timing.
  run([&] {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const auto sessions = station.rigctld()->findChildren<RigctlSession*>();
          return sessions.size() == 2 &&
                 std::all_of(sessions.begin(), sessions.end(),
                             [](const RigctlSession* s) { return s->hasLine(); });
        },
        5000));
  });
  QByteArray fromTracker, fromLogger;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        fromTracker += tracker->readAll();
        fromLogger += logger->readAll();
        return fromTracker.count('\n') == 2 && fromLogger.count('\n') == 2;
      },
      2000));
  EXPECT_EQ(fromTracker, "RPRT 0\nRPRT 0\n");
  // The logger's lines were taken in turn with the tracker's: its "f" came
  // after the tracker's first line and before its second.
  EXPECT_EQ(fromLogger, "433050000\n0\n");
  EXPECT_EQ(ask(*logger, "f"), "433075000\n");
}

TEST_F(RigctlServerTest, AClientThatGoesWithTheTransmitterKeyedUnkeysIt) {
  auto crashing = client();
  auto other = client();
  EXPECT_EQ(ask(*crashing, "T 1"), "RPRT 0\n");
  ASSERT_TRUE(radio.isPttOn());
  port.clear();
  // Another client's keying is not undone by its going.
  EXPECT_EQ(ask(*other, "t"), "1\n");
  other->abort();
  ASSERT_TRUE(QTest::qWaitFor([&] { return station.rigctld()->clientCount() == 1; }, 5000));
  EXPECT_TRUE(radio.isPttOn());
  crashing->abort();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.isPttOn(); }, 2000));
  EXPECT_EQ(port.written(), QStringList{"05 01 00 57 B3"});

  // One that says goodbye ("rigctl T 1" does) leaves it keyed on purpose.
  auto leaving = client();
  EXPECT_EQ(ask(*leaving, "T 1"), "RPRT 0\n");
  EXPECT_EQ(ask(*leaving, "q"), "RPRT 0\n");
  EXPECT_TRUE(closedByServer(*leaving));
  ASSERT_TRUE(QTest::qWaitFor([&] { return station.rigctld()->clientCount() == 0; }, 5000));
  EXPECT_TRUE(radio.isPttOn());
}

TEST_F(RigctlServerTest, BadInputGetsItsErrorOrClosesThatConnectionOnly) {
  auto good = client();
  auto bad = client();
  EXPECT_EQ(ask(*bad, QByteArray("\x00\xff\x13garbage", 10)), "RPRT -1\n");
  EXPECT_EQ(ask(*bad, "F 1e99"), "RPRT -1\n");
  EXPECT_EQ(ask(*bad, "L SQL -3"), "RPRT -1\n");
  // A line over 1 KB ends the connection that sent it.
  bad->write(QByteArray(2000, 'F'));
  EXPECT_TRUE(closedByServer(*bad));
  EXPECT_EQ(ask(*good, "f"), "433000000\n");
  EXPECT_EQ(ask(*good, "q"), "RPRT 0\n");
  EXPECT_TRUE(closedByServer(*good));
}

TEST_F(RigctlServerTest, AClientThatSendsWithoutEndIsLetGoAndTheOthersGoOn) {
  auto good = client();
  auto flooding = client();
  // A few commands sent ahead of their replies are all answered.
  EXPECT_EQ(ask(*good, "f\nt\nf", 3), "433000000\n0\n433000000\n");
  // Empty lines have no reply to hold back, but they wait for their turn:
  // a megabyte of them is far more than a client may send ahead.
  flooding->write(QByteArray(1 << 20, '\n'));
  EXPECT_TRUE(closedByServer(*flooding));
  EXPECT_EQ(ask(*good, "f"), "433000000\n");
}

TEST_F(RigctlServerTest, AClientThatGoesWhileItsCommandShowsABoxIsLetGoSafely) {
  auto leaving = client();
  // The tuning frame fails: its box runs a nested loop until the operator
  // answers, and meanwhile the client goes.
  port.failDtr = true;
  prompter.whileOpen = [&] {
    leaving->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return station.rigctld()->clientCount() == 0; }, 5000));
  };
  leaving->write("F 433100000\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.boxes.isEmpty(); }, 5000));
  EXPECT_EQ(prompter.boxes.size(), 1) << prompter.boxes;
  // The server goes on, with nothing left of the client that went.
  port.failDtr = false;
  auto next = client();
  EXPECT_EQ(ask(*next, "t"), "0\n");
  EXPECT_EQ(station.rigctld()->clientCount(), 1);
}

TEST_F(RigctlServerTest, AClientThatNeverReadsIsLetGoAndTheOthersGoOn) {
  auto deaf = client();
  deaf->setReadBufferSize(1);  // it takes in nothing of what it is sent
  auto good = client();
  // Long replies asked for again and again, never read.
  QByteArray flood;
  for (int i = 0; i < 4000; ++i) flood += "\\dump_state\n";
  deaf->write(flood);
  deaf->flush();
  // Meanwhile the others are answered.
  EXPECT_EQ(ask(*good, "f"), "433000000\n");
  // Once the system's buffers are full, the replies it holds back for the
  // deaf client pass the limit, and the server lets it go.
  ASSERT_EQ(station.rigctld()->clientCount(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return station.rigctld()->clientCount() == 1; }, 20000));
  EXPECT_EQ(ask(*good, "f"), "433000000\n");
}

TEST_F(RigctlServerTest, HundredsOfConnectionsAreTurnedAwayBeyondTheLimit) {
  std::vector<std::unique_ptr<QTcpSocket>> crowd;
  for (int i = 0; i < 200; ++i) {
    crowd.push_back(std::make_unique<QTcpSocket>());
    crowd.back()->connectToHost(QHostAddress::LocalHost, station.rigctldPort());
  }
  // Settled: every connection has been made, and every one the server
  // turned away has been seen closed, so that those still open are exactly
  // the server's clients.
  int open = 0;
  const bool settled = QTest::qWaitFor(
      [&] {
        open = 0;
        for (auto& s : crowd) {
          const auto state = s->state();
          if (state == QAbstractSocket::HostLookupState ||
              state == QAbstractSocket::ConnectingState)
            return false;
          open += state == QAbstractSocket::ConnectedState;
        }
        return open == station.rigctld()->clientCount();
      },
      10000);
  EXPECT_TRUE(settled) << open << " open, " << station.rigctld()->clientCount() << " served";
  // 32 clients at most, as the server promises.
  EXPECT_EQ(station.rigctld()->clientCount(), 32);
  EXPECT_EQ(open, 32);
  crowd.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return station.rigctld()->clientCount() == 0; }, 5000));
  auto late = client();
  EXPECT_EQ(ask(*late, "f"), "433000000\n");
}

}  // namespace
