#pragma once
// The rigctld port: Hamlib's network protocol on TCP, so that any program
// built on Hamlib ("Hamlib NET rigctl", model 2) reaches the radio. Several
// clients may be connected; their commands are carried out one at a time,
// in the order they came, on the main thread and through the EventGate, and
// never inside another handler (a modal box, the model handshake's wait).
// A client that is lost (gone without "q") with the transmitter keyed by it
// unkeys it.
#include <QObject>
#include <memory>
#include <vector>

#include "net/IpAddress.h"
#include "net/RigctlProtocol.h"
#include "net/TcpListener.h"

class EventGate;
class Radio;
class RigctlSession;

class RigctlServer : public QObject {
  Q_OBJECT

 public:
  // More clients than this are turned away at once.
  static constexpr int MaxClients = 32;

  RigctlServer(Radio& radio, EventGate& gate, QObject* parent = nullptr);
  ~RigctlServer() override;

  // Listens on the address and port (0: any free port); false, with the
  // reason, when it cannot.
  bool listen(const IpAddress& address, quint16 port, QString* error);
  quint16 port() const { return listener_.port(); }
  int clientCount() const { return static_cast<int>(sessions_.size()); }

 private:
  void accept();
  void schedule(int delayMs = 0);
  void serveNext();
  void finished(RigctlSession* session);
  // Deletes a client that has gone, and unkeys a transmitter it left keyed.
  void letGo(RigctlSession* session);

  Radio& radio_;
  EventGate& gate_;
  RigctlProtocol protocol_;
  TcpListener listener_;
  std::vector<RigctlSession*> sessions_;
  std::size_t nextTurn_ = 0;
  bool scheduled_ = false;
  // The client whose command is running, and whether it went meanwhile (a
  // box of the command runs a nested loop): it is counted out at once, but
  // let go only once the command is over, not under it.
  RigctlSession* serving_ = nullptr;
  bool servingWent_ = false;
};
