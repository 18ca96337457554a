// The program's own TCP listener and connections on loopback: where they
// listen and why they cannot, the order of an orderly close, a peer that
// goes, and the descriptors they hold.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "net/IpAddress.h"
#include "net/TcpConnection.h"
#include "net/TcpListener.h"

namespace {

// The process's open descriptors, but the one that lists them.
std::set<int> openDescriptors() {
  std::set<int> open;
  DIR* listing = ::opendir("/proc/self/fd");
  if (!listing) return open;
  while (const dirent* entry = ::readdir(listing))
    if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
  open.erase(::dirfd(listing));
  ::closedir(listing);
  return open;
}

std::set<int> added(const std::set<int>& before, const std::set<int>& after) {
  std::set<int> more;
  for (int fd : after)
    if (!before.count(fd)) more.insert(fd);
  return more;
}

// A blocking client on 127.0.0.1 that can go with a reset.
class RawClient {
 public:
  explicit RawClient(quint16 port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawClient() { close(); }
  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  void reset() {
    const linger now{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close();
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::unique_ptr<TcpConnection> waitForConnection(TcpListener& listener) {
  std::unique_ptr<TcpConnection> connection;
  (void)QTest::qWaitFor([&] { return (connection = listener.nextPendingConnection()) != nullptr; },
                        2000);
  return connection;
}

struct ClosedCounter {
  explicit ClosedCounter(TcpConnection& c) {
    QObject::connect(&c, &TcpConnection::closed, [this] { ++count; });
  }
  int count = 0;
};

// A connection accepted from a client on the loopback.
class AcceptedConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listener.listen(IpAddress::loopback(), 0, nullptr));
    client.connectToHost(QHostAddress::LocalHost, listener.port());
    ASSERT_TRUE(client.waitForConnected(2000));
    connection = waitForConnection(listener);
    ASSERT_NE(connection, nullptr);
    closed = std::make_unique<ClosedCounter>(*connection);
  }
  TcpListener listener;
  QTcpSocket client;
  std::unique_ptr<TcpConnection> connection;
  std::unique_ptr<ClosedCounter> closed;
};

TEST(TcpListener, ListensOnAnyFreePortAndSaysWhich) {
  TcpListener listener;
  QString reason;
  ASSERT_TRUE(listener.listen(IpAddress::loopback(), 0, &reason)) << reason.toStdString();
  ASSERT_NE(listener.port(), 0);
  int announced = 0;
  QObject::connect(&listener, &TcpListener::newConnection, [&] { ++announced; });
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, listener.port());
  ASSERT_TRUE(client.waitForConnected(2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return announced > 0; }, 2000));
  EXPECT_NE(listener.nextPendingConnection(), nullptr);
  EXPECT_EQ(listener.nextPendingConnection(), nullptr);
}

TEST(TcpListener, ListensOnTheIpv6Loopback) {
  const std::optional<IpAddress> ipv6Loopback = IpAddress::fromString(QStringLiteral("::1"));
  ASSERT_TRUE(ipv6Loopback.has_value());
  TcpListener listener;
  QString reason;
  if (!listener.listen(*ipv6Loopback, 0, &reason))
    GTEST_SKIP() << "no ::1 on this machine: " << reason.toStdString();
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHostIPv6, listener.port());
  ASSERT_TRUE(client.waitForConnected(2000));
  std::unique_ptr<TcpConnection> connection = waitForConnection(listener);
  ASSERT_NE(connection, nullptr);
  connection->write("RPRT 0\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 2000));
  EXPECT_EQ(client.readLine(), "RPRT 0\n");
}

TEST(TcpListener, WhyItCannotListenIsTheSystemsReason) {
  TcpListener first;
  QString reason;
  ASSERT_TRUE(first.listen(IpAddress::loopback(), 0, &reason));
  const struct {
    const char* address;
    quint16 port;
    int error;
  } cases[] = {
      {"127.0.0.1", first.port(), EADDRINUSE},
      // An address of the documentation range, on no interface here: bind
      // refuses it without a packet sent.
      {"192.0.2.1", 0, EADDRNOTAVAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    TcpListener listener;
    reason.clear();
    EXPECT_FALSE(
        listener.listen(*IpAddress::fromString(QLatin1String(c.address)), c.port, &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(c.error)));
    EXPECT_EQ(listener.port(), 0);
  }
}

TEST_F(AcceptedConnection, AnOrderlyCloseSendsAllThatWaitsFirstAndEndsOnce) {
  connection->setSendBufferSize(32 * 1024);

  // More than the system holds for a client that has not read yet.
  QByteArray sent;
  for (int i = 0; sent.size() < 1024 * 1024; ++i) sent += QByteArray::number(i) + '\n';
  connection->write(sent);
  ASSERT_GT(connection->bytesToWrite(), 0);
  connection->closeWhenSent();
  connection->write("too late\n");  // nothing is added after the close
  EXPECT_EQ(closed->count, 0);
  EXPECT_TRUE(connection->isOpen());

  QByteArray read;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        read += client.readAll();
        return client.state() == QAbstractSocket::UnconnectedState;
      },
      10000));
  read += client.readAll();
  EXPECT_EQ(read.size(), sent.size());
  EXPECT_TRUE(read == sent);
  EXPECT_EQ(closed->count, 1);
  EXPECT_FALSE(connection->isOpen());
  QTest::qWait(50);
  EXPECT_EQ(closed->count, 1);
}

TEST(TcpConnection, APeerThatGoesIsNoticedOnce) {
  TcpListener listener;
  ASSERT_TRUE(listener.listen(IpAddress::loopback(), 0, nullptr));
  const struct {
    const char* how;
    bool reset;
    bool repliesWaiting;
  } cases[] = {
      {"closes", false, false},
      {"resets", true, false},
      {"resets with replies unread", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    RawClient client(listener.port());
    ASSERT_TRUE(client.connected());
    std::unique_ptr<TcpConnection> connection = waitForConnection(listener);
    ASSERT_NE(connection, nullptr);
    ClosedCounter closed(*connection);
    QByteArray arrived;
    QObject::connect(connection.get(), &TcpConnection::received,
                     [&](const QByteArray& bytes) { arrived += bytes; });
    if (c.repliesWaiting) {
      connection->setSendBufferSize(4096);
      connection->write(QByteArray(512 * 1024, 'x'));
      ASSERT_GT(connection->bytesToWrite(), 0);
    }
    // What it sent before it went still arrives.
    ASSERT_EQ(::send(client.fd(), "f\n", 2, 0), 2);
    QTest::qWait(20);
    if (c.reset)
      client.reset();
    else
      client.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count > 0; }, 2000));
    EXPECT_EQ(arrived, "f\n");
    EXPECT_FALSE(connection->isOpen());
    EXPECT_EQ(connection->bytesToWrite(), 0);
    connection->write("RPRT 0\n");
    connection->abort();
    connection->closeWhenSent();
    QTest::qWait(20);
    EXPECT_EQ(closed.count, 1);
  }
}

TEST_F(AcceptedConnection, AbortEndsAtOnceAndOnce) {
  connection->abort();
  EXPECT_EQ(closed->count, 1);
  EXPECT_FALSE(connection->isOpen());
  client.write("f\n");  // nothing listens to the old descriptor
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 2000));
  EXPECT_EQ(closed->count, 1);
}

TEST(TcpConnection, SocketsAreNonBlockingNotInheritedAndAllClosedInTheEnd) {
  const std::set<int> before = openDescriptors();
  {
    auto listener = std::make_unique<TcpListener>();
    ASSERT_TRUE(listener->listen(IpAddress::loopback(), 0, nullptr));
    const std::set<int> listening = added(before, openDescriptors());
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<std::unique_ptr<TcpConnection>> connections;
    for (int i = 0; i < 3; ++i) {
      clients.push_back(std::make_unique<RawClient>(listener->port()));
      ASSERT_TRUE(clients.back()->connected());
      connections.push_back(waitForConnection(*listener));
      ASSERT_NE(connections.back(), nullptr);
    }
    std::set<int> ours = added(before, openDescriptors());
    for (const auto& client : clients) ours.erase(client->fd());
    EXPECT_EQ(listening.size(), 1u);
    EXPECT_EQ(ours.size(), 4u) << "the listener and three connections";
    for (int fd : ours) {
      EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
      EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK) << fd;
    }
    // One ends in order, one is aborted, one is open when it is destroyed.
    connections[0]->closeWhenSent();
    connections[1]->abort();
    connections.clear();
    listener.reset();
  }
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
