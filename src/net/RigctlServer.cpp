#include "net/RigctlServer.h"

#include <QTimer>
#include <utility>

#include "link/EventGate.h"
#include "net/RigctlSession.h"
#include "net/TcpConnection.h"
#include "radio/Radio.h"

RigctlServer::RigctlServer(Radio& radio, EventGate& gate, QObject* parent)
    : QObject(parent), radio_(radio), gate_(gate), protocol_(radio) {
  connect(&listener_, &TcpListener::newConnection, this, &RigctlServer::accept);
}

RigctlServer::~RigctlServer() {
  for (RigctlSession* s : sessions_) s->disconnect(this);
}

bool RigctlServer::listen(const IpAddress& address, quint16 port, QString* error) {
  QString reason;
  if (listener_.listen(address, port, &reason)) return true;
  if (error)
    *error = QStringLiteral("cannot listen on %1 port %2: %3")
                 .arg(address.toString())
                 .arg(port)
                 .arg(reason);
  return false;
}

void RigctlServer::accept() {
  while (std::unique_ptr<TcpConnection> connection = listener_.nextPendingConnection()) {
    // Turned away: taken and closed at once, so that it does not wait in
    // the queue for a turn that would not come.
    if (static_cast<int>(sessions_.size()) >= MaxClients) continue;
    auto* session = new RigctlSession(std::move(connection), this);
    sessions_.push_back(session);
    connect(session, &RigctlSession::linesArrived, this, [this] { schedule(); });
    connect(session, &RigctlSession::finished, this, [this, session] { finished(session); });
  }
}

void RigctlServer::schedule(int delayMs) {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(delayMs, this, [this] {
    scheduled_ = false;
    serveNext();
  });
}

void RigctlServer::serveNext() {
  if (sessions_.empty()) return;
  // A handler is running a nested loop (a box, the model handshake): the
  // command waits until it has returned.
  if (gate_.isHandling()) {
    schedule(10);
    return;
  }
  // One line of the next client in turn, so that no client starves another.
  for (std::size_t tried = 0; tried < sessions_.size(); ++tried) {
    RigctlSession* session = sessions_[nextTurn_ % sessions_.size()];
    nextTurn_ = (nextTurn_ + 1) % sessions_.size();
    if (!session->hasLine()) continue;
    const QByteArray line = session->takeLine();
    RigctlProtocol::Reply reply;
    bool answered = false;
    serving_ = session;
    gate_.enter([&] {
      reply = protocol_.execute(line, session->keyedTransmitter);
      answered = true;
    });
    serving_ = nullptr;
    if (std::exchange(servingWent_, false)) {
      letGo(session);
      break;
    }
    // A failure of the port was shown by the gate; the client hears of it too.
    if (!answered) reply = protocol_.failure(line);
    session->reply(reply.text);
    if (reply.close) {
      session->saidGoodbye = true;
      session->close();
    }
    break;
  }
  for (RigctlSession* s : sessions_)
    if (s->hasLine()) {
      schedule();
      break;
    }
}

void RigctlServer::finished(RigctlSession* session) {
  const auto it = std::find(sessions_.begin(), sessions_.end(), session);
  if (it == sessions_.end()) return;
  sessions_.erase(it);
  session->disconnect(this);
  if (session == serving_) {
    servingWent_ = true;  // let go once its command is over
    return;
  }
  letGo(session);
}

void RigctlServer::letGo(RigctlSession* session) {
  session->deleteLater();
  // A client that went without a goodbye (it crashed, or its host or the
  // network did) must not leave the transmitter on. One that quit in order,
  // as Hamlib's client does after "T 1", meant to leave it keyed.
  if (session->keyedTransmitter && !session->saidGoodbye && radio_.isPttOn())
    gate_.enter([this] { radio_.unkeyTransmitter(); });
}
