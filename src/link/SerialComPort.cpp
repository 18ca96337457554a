#include "link/SerialComPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include "link/PlatformError.h"
#include "link/TimedWrite.h"
#include "link/WakeSignal.h"

namespace {

using std::chrono::milliseconds;

// What a closed port reports: 6 is the Windows "invalid handle" code, the one
// operators saw from the original program when it used a port that was not
// open.
constexpr int NotOpenCode = 6;
// EIO, for failures that come without an errno of their own.
constexpr int IoErrorCode = EIO;

// "ttyUSB2" before "ttyUSB10": the trailing number compares as a number.
bool naturalLess(const QString& a, const QString& b) {
  auto split = [](const QString& s) {
    qsizetype digits = s.size();
    while (digits > 0 && s[digits - 1].isDigit()) --digits;
    return std::pair{s.left(digits), s.mid(digits)};
  };
  const auto [prefixA, numberA] = split(a);
  const auto [prefixB, numberB] = split(b);
  if (prefixA != prefixB) return prefixA < prefixB;
  if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
  return numberA < numberB;
}

// The stable names of the serial devices, by the device each leads to: the
// first in natural order where two lead to one device.
QHash<QString, QString> byIdLinks(const QDir& byIdDir) {
  QStringList links =
      byIdDir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
  std::sort(links.begin(), links.end(), naturalLess);
  QHash<QString, QString> byDevice;
  for (const QString& link : links) {
    const QString path = byIdDir.filePath(link);
    const QString device = QFileInfo(path).canonicalFilePath();
    if (!device.isEmpty() && !byDevice.contains(device)) byDevice.insert(device, path);
  }
  return byDevice;
}

QString readAttribute(const QDir& dir, const char* name) {
  QFile file(dir.filePath(QLatin1String(name)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.read(256)).simplified();
}

// The product name (else the maker's) of the USB device a tty belongs to,
// read from the kernel's device tree: the tty's entry leads into the USB
// device's folder, a few levels below the one that has its idVendor. Read
// there rather than through QSerialPortInfo, which opens every ttyS device
// it lists to probe it; on some machines one of them is the system console.
QString usbDeviceName(const QString& sysTtyEntry) {
  const QString real = QFileInfo(sysTtyEntry).canonicalFilePath();
  if (real.isEmpty()) return {};
  QDir dir(real);
  for (int level = 0; level < 8 && dir.cdUp(); ++level) {
    if (!dir.exists(QStringLiteral("idVendor"))) continue;
    const QString product = readAttribute(dir, "product");
    return product.isEmpty() ? readAttribute(dir, "manufacturer") : product;
  }
  return {};
}

PlatformError portError(const char* what, int code) {
  return PlatformError(portErrorText(what, code));
}

// One consistent reading of the CTS line: its level and, where the driver
// counts them, the number of its changes so far. The count is read on both
// sides of the level, so that a change in between cannot pair a new level
// with an old count. False when the device has no modem lines.
bool readCts(int fd, bool& level, std::optional<long>& count) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    serial_icounter_struct before{};
    const bool counted = ::ioctl(fd, TIOCGICOUNT, &before) == 0;
    int status = 0;
    if (::ioctl(fd, TIOCMGET, &status) == -1) return false;
    level = (status & TIOCM_CTS) != 0;
    if (!counted) {
      count.reset();
      return true;
    }
    serial_icounter_struct after{};
    if (::ioctl(fd, TIOCGICOUNT, &after) == 0 && after.cts == before.cts) {
      count = before.cts;
      return true;
    }
  }
  count.reset();  // the line moves too fast to pair them: the level alone
  return true;
}

}  // namespace

// The CTS watching thread and what it shares with the port. The shared part
// outlives the port if the thread ever has to be abandoned in the driver.
struct SerialComPort::CtsWatcher {
  struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    SerialComPort* port = nullptr;  // null once the port let go
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::thread thread;
};

SerialComPort::SerialComPort(QObject* parent) : QObject(parent), ctsPoll_(new QTimer(this)) {
  // The watching thread wakes at every change; the poll catches a change
  // that slipped in while the thread was between two waits, and does the
  // whole work where the driver cannot wait for modem lines.
  ctsPoll_->setInterval(10);
  connect(ctsPoll_, &QTimer::timeout, this, &SerialComPort::pollCts);
}

SerialComPort::~SerialComPort() { release(); }

QString SerialComPort::devicePathFor(const QString& port) {
  static const QRegularExpression comName(QStringLiteral("^COM([1-9]|1[0-2])$"));
  const QRegularExpressionMatch match = comName.match(port);
  if (match.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
  return port;
}

QList<PortEntry> SerialComPort::availablePorts(const QString& devDir, const QString& sysTtyDir) {
  QList<PortEntry> entries;
  for (int i = 1; i <= 12; ++i) {
    const QString com = QStringLiteral("COM%1").arg(i);
    entries.append(PortEntry{com, com});
  }
  const QDir dir(devDir);
  QStringList found =
      dir.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                    QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
  std::sort(found.begin(), found.end(), naturalLess);
  const QHash<QString, QString> stableNames =
      byIdLinks(QDir(dir.filePath(QStringLiteral("serial/by-id"))));
  for (const QString& device : found) {
    const QString path = dir.filePath(device);
    const QString byId = stableNames.value(QFileInfo(path).canonicalFilePath());
    QString known = usbDeviceName(QDir(sysTtyDir).filePath(device));
    if (known.isEmpty() && !byId.isEmpty()) known = QFileInfo(byId).fileName();
    entries.append(
        PortEntry{byId.isEmpty() ? path : byId,
                  known.isEmpty() ? path : QStringLiteral("%1 (%2)").arg(known, device)});
  }
  return entries;
}

void SerialComPort::open() {
  if (connected_) return;
  release();  // whatever is left of a device that went away

  devicePath_ = devicePathFor(portName());
  auto* port = new QSerialPort(this);
  port->setPortName(devicePath_);
  port->setBaudRate(QSerialPort::Baud9600);
  port->setDataBits(QSerialPort::Data8);
  port->setParity(QSerialPort::NoParity);
  port->setStopBits(QSerialPort::OneStop);
  port->setFlowControl(QSerialPort::NoFlowControl);
  // The input queue of the line is 1024 bytes; beyond that, reading from the
  // driver pauses until the receiver has taken some.
  port->setReadBufferSize(1024);

  // QSerialPort reports failures as its own categories; operators want the
  // system's number, which is still in errno when the failure is signalled.
  int openErrno = 0;
  const auto watch = connect(port, &QSerialPort::errorOccurred, this,
                             [&openErrno](QSerialPort::SerialPortError error) {
                               if (error != QSerialPort::NoError && errno != 0) openErrno = errno;
                             });
  errno = 0;
  const bool opened = port->open(QIODevice::ReadWrite);
  disconnect(watch);
  if (!opened) {
    int code = openErrno;
    if (code == 0) {
      switch (port->error()) {
        case QSerialPort::DeviceNotFoundError:
          code = ENOENT;
          break;
        case QSerialPort::PermissionError:
          code = EACCES;
          break;
        default:
          code = IoErrorCode;
          break;
      }
    }
    delete port;
    throw portError("Unable to open com port", code);
  }

  // DTR and RTS start low. A pseudo-terminal has no modem lines and refuses;
  // there is nothing to drive then.
  const int fd = port->handle();
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (::ioctl(fd, TIOCMBIC, &lines) == -1 && errno != ENOTTY && errno != EINVAL) {
    const int code = errno;
    port->close();
    delete port;
    throw portError("Unable to open com port", code);
  }

  serial_ = port;
  connect(serial_, &QSerialPort::readyRead, this, &SerialComPort::onReadyRead);
  connect(serial_, &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { deviceError(error); });
  ++generation_;
  connected_ = true;

  bool cts = false;
  std::optional<long> changes;
  const bool hasModemLines = readCts(fd, cts, changes);
  ctsEdges_.start(cts, changes);
  if (hasModemLines) {
    startCtsWatch(fd);
    ctsPoll_->start();
  }
  announceCts(cts);
}

void SerialComPort::close() {
  if (!connected_) return;
  // The CTS handler may still send (a deferred power frame): the port stays
  // fully usable until it returns.
  announceCts(false);
  release();
}

void SerialComPort::write(const std::uint8_t* data, int count) {
  if (!connected_ || !serial_) throw portError("WriteFile function failed", NotOpenCode);
  // Straight to the driver: QSerialPort's own write queue would only pass the
  // bytes on from the event loop, and the caller needs them out now.
  writeWithin(serial_->handle(), data, count);
}

int SerialComPort::read(std::uint8_t* data, int count) {
  if (!connected_ || !serial_) throw portError("ReadFile function failed", NotOpenCode);
  if (count <= 0) return 0;
  const qint64 n = serial_->read(reinterpret_cast<char*>(data), count);
  if (n < 0) throw portError("ReadFile function failed", IoErrorCode);
  return static_cast<int>(n);
}

void SerialComPort::setDtr(bool on) { setLine(TIOCM_DTR, on); }

void SerialComPort::setRts(bool on) { setLine(TIOCM_RTS, on); }

void SerialComPort::setLine(int bit, bool on) {
  if (!connected_ || !serial_) throw portError("EscapeCommFunction function failed", NotOpenCode);
  int bits = bit;
  if (::ioctl(serial_->handle(), on ? TIOCMBIS : TIOCMBIC, &bits) == -1)
    throw portError("EscapeCommFunction function failed", errno);
}

void SerialComPort::startCtsWatch(int fd) {
  watcher_ = std::make_unique<CtsWatcher>();
  const auto shared = watcher_->shared;
  shared->port = this;
  const unsigned generation = generation_;
  driverWakeSignal();

  // Hands a call to the port's thread, unless the port has let go meanwhile.
  auto post = [shared](auto call) {
    std::lock_guard lock(shared->mutex);
    if (SerialComPort* port = shared->port)
      QMetaObject::invokeMethod(
          port, [port, call] { call(port); }, Qt::QueuedConnection);
  };

  watcher_->thread = std::thread([shared, fd, generation, post] {
    // One reading first: the line may have moved since open looked at it.
    bool first = true;
    while (!shared->stop) {
      if (!first && ::ioctl(fd, TIOCMIWAIT, TIOCM_CTS) == -1) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error == ENOTTY || error == EINVAL) {
          // The driver cannot wait for modem lines: the poll does it all.
        }
        break;  // EIO and the like: the device is going; the receive side says so
      }
      first = false;
      bool level = false;
      std::optional<long> changes;
      if (!readCts(fd, level, changes)) break;
      post([generation, level, changes](SerialComPort* port) {
        port->ctsRead(generation, level, changes);
      });
    }
    shared->done = true;
  });
}

void SerialComPort::stopCtsWatch() {
  if (!watcher_) return;
  const auto shared = watcher_->shared;
  {
    std::lock_guard lock(shared->mutex);
    shared->port = nullptr;
  }
  shared->stop = true;
  // The thread sleeps in the driver until CTS moves: interrupt it, again and
  // again, because a signal that arrives just before it enters the wait is lost.
  for (int i = 0; i < 200 && !shared->done; ++i) {
    pthread_kill(watcher_->thread.native_handle(), driverWakeSignal());
    std::this_thread::sleep_for(milliseconds(1));
  }
  if (shared->done)
    watcher_->thread.join();
  else
    watcher_->thread.detach();  // stuck in a driver that ignores signals
  watcher_.reset();
}

void SerialComPort::pollCts() {
  if (!connected_ || !serial_) {
    ctsPoll_->stop();
    return;
  }
  bool level = false;
  std::optional<long> changes;
  if (!readCts(serial_->handle(), level, changes)) {
    ctsPoll_->stop();  // no modem lines after all: CTS never changes
    return;
  }
  ctsRead(generation_, level, changes);
}

void SerialComPort::ctsRead(unsigned generation, bool level, std::optional<long> changes) {
  if (generation != generation_ || !connected_ || !serial_) return;
  const std::vector<bool> edges = ctsEdges_.reading(level, changes);
  if (edges.empty()) return;
  // Bytes the driver holds arrived before these changes: take them in now so
  // they are announced first.
  int waiting = 0;
  if (::ioctl(serial_->handle(), FIONREAD, &waiting) == 0 && waiting > 0)
    serial_->waitForReadyRead(0);
  ctsQueue_.insert(ctsQueue_.end(), edges.begin(), edges.end());
  schedulePump();
}

void SerialComPort::deviceError(int error) {
  // Anything else (time-outs of the CTS read-ahead, refused ioctls) is not
  // about the device being there.
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
  if (!connected_ || !serial_) return;  // already on its way out

  // The device has gone (a pulled USB adapter, a hung-up line). QSerialPort
  // reports this again on every turn of the event loop until the port is
  // closed, and closing it from inside its own report is not safe: mark the
  // port closed now and let it go on the next turn.
  int code = IoErrorCode;
  int waiting = 0;
  if (::ioctl(serial_->handle(), FIONREAD, &waiting) == -1) code = errno;
  connected_ = false;
  lostText_ = QStringLiteral("The serial device %1 has gone (win error code: %2)")
                  .arg(devicePath_)
                  .arg(code);
  const unsigned generation = generation_;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != generation_) return;  // opened again meanwhile
        release();
        lostPending_ = true;
        schedulePump();
      },
      Qt::QueuedConnection);
}

void SerialComPort::onReadyRead() {
  rxWanted_ = true;
  schedulePump();
}

void SerialComPort::schedulePump() {
  if (pumpQueued_) return;
  pumpQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pumpQueued_ = false;
        pump();
      },
      Qt::QueuedConnection);
}

bool SerialComPort::eventWaiting() const {
  const bool rx = rxWanted_ && connected_ && serial_ && serial_->bytesAvailable() > 0;
  return rx || !ctsQueue_.empty() || lostPending_;
}

// Delivers one event, received bytes before CTS before the loss of the
// device, and schedules the next if more are waiting. Called from the event
// loop only, never from inside QSerialPort's own signals, so a handler may
// close the port.
void SerialComPort::pump() {
  if (inEvent_) return;  // a handler is running a nested loop; its end comes back here
  inEvent_ = true;
  struct EndOfEvent {
    SerialComPort* port;
    ~EndOfEvent() {
      port->inEvent_ = false;
      if (port->eventWaiting()) port->schedulePump();
    }
  } end{this};

  if (rxWanted_ && connected_ && serial_ && serial_->bytesAvailable() > 0) {
    rxWanted_ = false;
    const qint64 waiting = serial_->bytesAvailable();
    announceBytes(static_cast<int>(std::min<qint64>(waiting, INT_MAX)));
    // The handler took some but not all: announce the rest. If it took none
    // it wants no more until new bytes come (which announce themselves).
    if (connected_ && serial_) {
      const qint64 left = serial_->bytesAvailable();
      if (left > 0 && left != waiting) rxWanted_ = true;
    }
    return;
  }
  if (!ctsQueue_.empty()) {
    // Every edge on its own, in the order they came: a pulse is a rise and
    // a fall, never nothing.
    const bool on = ctsQueue_.front();
    ctsQueue_.pop_front();
    if (connected_) announceCts(on);
    return;
  }
  if (lostPending_) {
    lostPending_ = false;
    announceLost(lostText_);
  }
}

void SerialComPort::release() {
  ++generation_;
  stopCtsWatch();
  if (ctsPoll_) ctsPoll_->stop();
  if (serial_) {
    disconnect(serial_, nullptr, this, nullptr);
    serial_->close();
    // Deleted from the event loop: this may run while QSerialPort is still
    // on the stack below us.
    serial_->deleteLater();
    serial_ = nullptr;
  }
  connected_ = false;
  rxWanted_ = false;
  ctsQueue_.clear();
}
