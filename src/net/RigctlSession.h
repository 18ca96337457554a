#pragma once
// One client of the rigctld port: its connection, the lines it has sent that
// wait for their turn, and what it did to the radio that must be undone when
// it goes (a transmitter it keyed).
#include <QByteArray>
#include <QObject>
#include <deque>
#include <memory>

class TcpConnection;

class RigctlSession : public QObject {
  Q_OBJECT

 public:
  // The longest line a client may send; a longer one closes the connection.
  static constexpr int MaxLineBytes = 1024;
  // Replies a client leaves unread beyond this close the connection.
  static constexpr qint64 MaxUnreadReplyBytes = 64 * 1024;
  // Lines waiting for their turn beyond this close the connection too: a
  // client may send ahead of its replies, not without end. Each line counts
  // with its end of line, so that a stream of empty lines is counted too.
  static constexpr qint64 MaxWaitingLineBytes = 64 * 1024;

  explicit RigctlSession(std::unique_ptr<TcpConnection> connection, QObject* parent = nullptr);
  ~RigctlSession() override;

  bool hasLine() const { return !lines_.empty(); }
  QByteArray takeLine();
  void reply(const QByteArray& text);
  // Ends the connection once the replies have gone; finished() follows.
  void close();
  bool isOpen() const;

  // This client keyed the transmitter and has not unkeyed it.
  bool keyedTransmitter = false;
  // The client said goodbye ("q"): what it leaves behind it left on purpose.
  bool saidGoodbye = false;

 signals:
  void linesArrived();
  // The connection has ended, whichever way; signalled once.
  void finished();

 private:
  void readLines(const QByteArray& bytes);
  void dropLines();

  std::unique_ptr<TcpConnection> connection_;
  QByteArray partial_;
  std::deque<QByteArray> lines_;
  qint64 waitingBytes_ = 0;  // of lines_, ends of line included
  bool closing_ = false;
};
