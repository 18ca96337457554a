#pragma once
// A pseudo-terminal pair standing in for a serial device: the port under test
// opens slavePath(), the test plays the far end on the master. The test also
// keeps a descriptor of its own on the slave to look at the line settings the
// port applied. Closing the master hangs the slave up, as a pulled USB
// adapter does.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <chrono>

class Pty {
 public:
  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ == -1 || ::grantpt(master_) == -1 || ::unlockpt(master_) == -1) return;
    const char* name = ::ptsname(master_);
    if (!name) return;
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    closeMaster();
    if (slave_ != -1) ::close(slave_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return master_ != -1 && slave_ != -1; }
  const QString& slavePath() const { return slavePath_; }
  int slave() const { return slave_; }

  void send(const QByteArray& bytes) const {
    if (::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()))) {
    }
  }
  // What the port wrote, once `count` bytes are there or after `timeoutMs`.
  QByteArray receive(int count, int timeoutMs = 1000) const {
    QByteArray got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<qsizetype>(n));
    }
    return got;
  }
  void closeMaster() {
    if (master_ != -1) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString slavePath_;
};
