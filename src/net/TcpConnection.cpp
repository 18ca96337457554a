#include "net/TcpConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Read at most this much at a time, so that one busy client has its turn
// and hands the loop on; what is left wakes the notifier again.
constexpr qsizetype MaxReadAtOnce = 64 * 1024;

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

TcpConnection::TcpConnection(int socket, QObject* parent)
    : QObject(parent),
      socket_(socket),
      readable_(socket, QSocketNotifier::Read),
      writable_(socket, QSocketNotifier::Write) {
  writable_.setEnabled(false);  // only while something waits to be sent
  connect(&readable_, &QSocketNotifier::activated, this, &TcpConnection::onReadable);
  connect(&writable_, &QSocketNotifier::activated, this, &TcpConnection::sendUnsent);
}

TcpConnection::~TcpConnection() {
  if (!isOpen()) return;
  readable_.setEnabled(false);
  writable_.setEnabled(false);
  ::close(socket_);
}

void TcpConnection::setSendBufferSize(int bytes) {
  if (isOpen()) ::setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

void TcpConnection::write(const QByteArray& bytes) {
  if (!isOpen() || closing_) return;
  unsent_ += bytes;
  sendUnsent();
}

void TcpConnection::closeWhenSent() {
  if (!isOpen() || closing_) return;
  closing_ = true;
  if (unsent_.isEmpty()) finishClosing();
}

void TcpConnection::abort() {
  if (!isOpen()) return;
  // The notifiers go quiet before the descriptor does, so that none of them
  // fires on a closed one (or on another socket that gets its number).
  readable_.setEnabled(false);
  writable_.setEnabled(false);
  ::close(socket_);
  socket_ = -1;
  unsent_.clear();
  emit closed();
}

void TcpConnection::onReadable() {
  QByteArray arrived;
  bool ended = false;
  char buffer[16 * 1024];
  while (arrived.size() < MaxReadAtOnce) {
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n > 0) {
      arrived.append(buffer, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // 0: the peer has gone; an error other than "nothing more now": it
      // has gone too (reset, unreachable).
      ended = n == 0 || !wouldBlock(errno);
      break;
    }
  }
  if (!arrived.isEmpty() && !closing_) emit received(arrived);
  // received() may have closed the connection already.
  if (ended) abort();
}

void TcpConnection::sendUnsent() {
  if (!isOpen()) return;
  qsizetype sent = 0;
  while (sent < unsent_.size()) {
    // MSG_NOSIGNAL: a peer that has gone is an error here, not SIGPIPE.
    const ssize_t n =
        ::send(socket_, unsent_.constData() + sent, unsent_.size() - sent, MSG_NOSIGNAL);
    if (n >= 0) {
      sent += n;
    } else if (errno == EINTR) {
      continue;
    } else if (wouldBlock(errno)) {
      break;
    } else {
      abort();  // the peer has gone
      return;
    }
  }
  unsent_.remove(0, sent);
  writable_.setEnabled(!unsent_.isEmpty());
  if (unsent_.isEmpty() && closing_) finishClosing();
}

void TcpConnection::finishClosing() {
  // The end of the stream goes after the last byte; what the peer sent and
  // we have not read is taken first, since closing on unread bytes would
  // reset the connection and could cost the peer the last reply.
  ::shutdown(socket_, SHUT_WR);
  char buffer[16 * 1024];
  for (qsizetype dropped = 0; dropped < MaxReadAtOnce;) {
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    dropped += n;
  }
  abort();
}
