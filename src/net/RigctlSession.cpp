#include "net/RigctlSession.h"

#include "net/TcpConnection.h"

RigctlSession::RigctlSession(std::unique_ptr<TcpConnection> connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {
  // A client's replies are short: the system need not hold much of them for
  // one that does not read.
  connection_->setSendBufferSize(32 * 1024);
  connect(connection_.get(), &TcpConnection::received, this, &RigctlSession::readLines);
  connect(connection_.get(), &TcpConnection::closed, this, &RigctlSession::finished);
}

RigctlSession::~RigctlSession() = default;

bool RigctlSession::isOpen() const { return !closing_ && connection_->isOpen(); }

void RigctlSession::readLines(const QByteArray& bytes) {
  if (closing_) return;
  partial_ += bytes;
  qsizetype start = 0;
  for (qsizetype end; (end = partial_.indexOf('\n', start)) >= 0; start = end + 1) {
    QByteArray line = partial_.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    waitingBytes_ += line.size() + 1;
    if (line.size() > MaxLineBytes || waitingBytes_ > MaxWaitingLineBytes) {
      close();
      return;
    }
    lines_.push_back(std::move(line));
  }
  partial_.remove(0, start);
  if (partial_.size() > MaxLineBytes) {
    close();
    return;
  }
  if (!lines_.empty()) emit linesArrived();
}

QByteArray RigctlSession::takeLine() {
  QByteArray line = std::move(lines_.front());
  lines_.pop_front();
  waitingBytes_ -= line.size() + 1;
  return line;
}

void RigctlSession::reply(const QByteArray& text) {
  if (!isOpen()) return;
  connection_->write(text);
  // A client that sends and never reads must not make us hold its replies
  // for ever.
  if (connection_->bytesToWrite() > MaxUnreadReplyBytes) {
    closing_ = true;
    dropLines();
    connection_->abort();
  }
}

void RigctlSession::close() {
  if (closing_) return;
  closing_ = true;
  dropLines();
  connection_->closeWhenSent();
}

void RigctlSession::dropLines() {
  lines_.clear();
  waitingBytes_ = 0;
}
