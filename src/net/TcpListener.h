#pragma once
// A listening TCP socket on the main thread's event loop. newConnection()
// says that connections wait; nextPendingConnection() takes them one by one.
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

#include "net/IpAddress.h"

class TcpConnection;

class TcpListener : public QObject {
  Q_OBJECT

 public:
  explicit TcpListener(QObject* parent = nullptr);
  ~TcpListener() override;

  // Listens on the address and port (0: any free port); false, with the
  // system's reason ("Address already in use"), when it cannot.
  bool listen(const IpAddress& address, quint16 port, QString* reason);
  // The port listened on: the one the system chose for port 0.
  quint16 port() const { return port_; }
  // The next connection that has come; null when none waits.
  std::unique_ptr<TcpConnection> nextPendingConnection();

 signals:
  void newConnection();

 private:
  void close();
  void pauseAccepting();

  int socket_ = -1;
  quint16 port_ = 0;
  std::unique_ptr<QSocketNotifier> incoming_;
};
