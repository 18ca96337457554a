#include "net/RigctlSession.h"

#include <QTcpSocket>

RigctlSession::RigctlSession(QTcpSocket* socket, QObject* parent)
    : QObject(parent), socket_(socket) {
  socket_->setParent(this);
  // A client's replies are short: the system need not hold much of them for
  // one that does not read.
  socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 32 * 1024);
  connect(socket_, &QTcpSocket::readyRead, this, &RigctlSession::readLines);
  connect(socket_, &QTcpSocket::disconnected, this, &RigctlSession::finished);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    if (socket_->state() != QAbstractSocket::ConnectedState) emit finished();
  });
}

RigctlSession::~RigctlSession() = default;

bool RigctlSession::isOpen() const {
  return !closing_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void RigctlSession::readLines() {
  if (closing_) return;
  partial_ += socket_->readAll();
  for (;;) {
    const qsizetype end = partial_.indexOf('\n');
    if (end < 0) break;
    QByteArray line = partial_.left(end);
    partial_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    if (line.size() > MaxLineBytes) {
      close();
      return;
    }
    lines_.push_back(line);
  }
  if (partial_.size() > MaxLineBytes) {
    close();
    return;
  }
  if (!lines_.empty()) emit linesArrived();
}

QByteArray RigctlSession::takeLine() {
  QByteArray line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void RigctlSession::reply(const QByteArray& text) {
  if (!isOpen()) return;
  socket_->write(text);
  // A client that sends and never reads must not make us hold its replies
  // for ever.
  if (socket_->bytesToWrite() > MaxUnreadReplyBytes) {
    closing_ = true;
    lines_.clear();
    socket_->abort();
    emit finished();
  }
}

void RigctlSession::close() {
  if (closing_) return;
  closing_ = true;
  lines_.clear();
  socket_->disconnectFromHost();
  if (socket_->state() == QAbstractSocket::UnconnectedState) emit finished();
}
