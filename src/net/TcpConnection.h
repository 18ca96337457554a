#pragma once
// One accepted TCP connection on the main thread's event loop: what arrives
// is handed on as it comes, what is written goes out as the system takes it
// and waits here while the system's own buffer is full.
//
// closed() is signalled once, whichever way the connection ends: the peer
// went (end of stream, reset, any error), abort(), or the end of
// closeWhenSent(). Destroying an open connection closes it without a signal.
#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

class TcpConnection : public QObject {
  Q_OBJECT

 public:
  // Takes over the socket, a connected, non-blocking one.
  explicit TcpConnection(int socket, QObject* parent = nullptr);
  ~TcpConnection() override;

  bool isOpen() const { return socket_ >= 0; }
  // How much the system may hold of what is sent before write() keeps the
  // rest here (SO_SNDBUF).
  void setSendBufferSize(int bytes);
  void write(const QByteArray& bytes);
  // Written but not yet taken by the system.
  qint64 bytesToWrite() const { return unsent_.size(); }
  // Sends what is still waiting, then ends the connection in order; what
  // arrives meanwhile is dropped.
  void closeWhenSent();
  // Ends the connection at once; what waits is dropped.
  void abort();

 signals:
  void received(const QByteArray& bytes);
  void closed();

 private:
  void onReadable();
  void sendUnsent();
  void finishClosing();

  int socket_;
  QSocketNotifier readable_;
  QSocketNotifier writable_;
  QByteArray unsent_;
  bool closing_ = false;
};
