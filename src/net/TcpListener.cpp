#include "net/TcpListener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstring>

#include "net/TcpConnection.h"

namespace {

// The reason the last call failed, the socket (if any) closed after it.
bool failed(int socket, QString* reason) {
  const int error = errno;
  if (socket >= 0) ::close(socket);
  if (reason) *reason = QString::fromLocal8Bit(std::strerror(error));
  return false;
}

quint16 portOf(const sockaddr_storage& address) {
  return ntohs(address.ss_family == AF_INET6
                   ? reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port
                   : reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

}  // namespace

TcpListener::TcpListener(QObject* parent) : QObject(parent) {}

TcpListener::~TcpListener() { close(); }

bool TcpListener::listen(const IpAddress& address, quint16 port, QString* reason) {
  close();
  socklen_t length = 0;
  const sockaddr_storage where = address.socketAddress(port, &length);
  const int socket = ::socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) return failed(socket, reason);
  const int on = 1;
  // SO_REUSEADDR: a restarted program has its port back at once, though
  // connections of the last run still wait out their TIME_WAIT.
  // IPV6_V6ONLY: "::" is IPv6 only, as "0.0.0.0" is IPv4 only, whatever the
  // system's default.
  sockaddr_storage bound{};
  socklen_t boundLength = sizeof bound;
  if (::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      (address.isIpv6() && ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0) ||
      ::bind(socket, reinterpret_cast<const sockaddr*>(&where), length) != 0 ||
      ::listen(socket, SOMAXCONN) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0)
    return failed(socket, reason);
  socket_ = socket;
  port_ = portOf(bound);
  incoming_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
  connect(incoming_.get(), &QSocketNotifier::activated, this, &TcpListener::newConnection);
  return true;
}

std::unique_ptr<TcpConnection> TcpListener::nextPendingConnection() {
  if (socket_ < 0) return nullptr;
  for (;;) {
    const int socket = ::accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket >= 0) return std::make_unique<TcpConnection>(socket);
    switch (errno) {
      case EAGAIN:
#if EWOULDBLOCK != EAGAIN
      case EWOULDBLOCK:
#endif
        return nullptr;
      // Interrupted, or a connection that failed before it was taken (Linux
      // hands its network error on to accept): on to the next.
      case EINTR:
      case ECONNABORTED:
      case EPROTO:
      case EPERM:
      case ENETDOWN:
      case ENETUNREACH:
      case ENONET:
      case EHOSTDOWN:
      case EHOSTUNREACH:
      case ENOPROTOOPT:
      case EOPNOTSUPP:
        continue;
      default:
        // Out of descriptors or memory (EMFILE, ENFILE, ENOBUFS, ENOMEM):
        // the connection stays queued, and the notifier would fire again at
        // once, for ever.
        pauseAccepting();
        return nullptr;
    }
  }
}

void TcpListener::pauseAccepting() {
  incoming_->setEnabled(false);
  QTimer::singleShot(100, this, [this] {
    if (socket_ >= 0) incoming_->setEnabled(true);
  });
}

void TcpListener::close() {
  if (socket_ < 0) return;
  incoming_.reset();  // before the descriptor, so that it never fires on a closed one
  ::close(socket_);
  socket_ = -1;
  port_ = 0;
}
