#include "link/SerialComPort.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string_view>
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
// The input queue of the line; beyond it, the bytes wait in the driver until
// the receiver has taken some.
constexpr qsizetype InputQueueBytes = 1024;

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

// The USB serial adapters' devices in devDir (ttyUSB*, ttyACM*): whatever is
// there under such a name but a folder. Read with readdir: the list is made
// at every start, and two name patterns need no pattern matcher.
QStringList usbSerialDevices(const QString& devDir) {
  QStringList found;
  const QByteArray dirPath = QFile::encodeName(devDir);
  DIR* dir = ::opendir(dirPath.constData());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with("ttyUSB") && !name.starts_with("ttyACM")) continue;
    if (entry->d_type == DT_DIR) continue;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      const QByteArray path = dirPath + '/' + entry->d_name;
      if (::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
    }
    found << QFile::decodeName(entry->d_name);
  }
  ::closedir(dir);
  return found;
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
// there rather than by opening the devices to probe them: on some machines
// one of the ttyS devices is the system console.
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

[[noreturn]] void refuseOpen(int fd, int code) {
  ::close(fd);
  throw portError("Unable to open com port", code);
}

// Opens the device as the radio interface needs its line: raw bytes at 9600
// baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS low.
// The device is this program's alone while open: another program, or a
// second ribscan, that opens it is refused, since the interface can serve
// only one. Reads never wait: an empty line answers EAGAIN, a hung-up one 0
// or EIO. Returns the descriptor; throws "Unable to open com port" with the
// system's error number.
int openLine(const QString& path) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd == -1) throw portError("Unable to open com port", errno);
  termios settings{};
  if (::tcgetattr(fd, &settings) == -1) refuseOpen(fd, errno);  // not a terminal
  // flock holds against every other opener, root included, and is taken
  // before anything of the line is changed; TIOCEXCL below makes the driver
  // refuse the others' open itself. A device that takes no locks at all is
  // still opened.
  if (::flock(fd, LOCK_EX | LOCK_NB) == -1 && errno == EWOULDBLOCK) refuseOpen(fd, EBUSY);
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~(IXON | IXOFF | IXANY);
  // One byte or more per read; with O_NONBLOCK that makes an empty line
  // EAGAIN rather than 0, which is kept for a hang-up.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, B9600) == -1 || ::cfsetospeed(&settings, B9600) == -1 ||
      ::tcsetattr(fd, TCSANOW, &settings) == -1)
    refuseOpen(fd, errno);
  ::ioctl(fd, TIOCEXCL);
  // A pseudo-terminal has no modem lines and refuses; there is nothing to
  // drive then.
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (::ioctl(fd, TIOCMBIC, &lines) == -1 && errno != ENOTTY && errno != EINVAL)
    refuseOpen(fd, errno);
  return fd;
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
  QStringList found = usbSerialDevices(devDir);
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
  fd_ = openLine(devicePath_);
  readNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(readNotifier_, &QSocketNotifier::activated, this, &SerialComPort::takeFromDriver);
  ++generation_;
  connected_ = true;

  bool cts = false;
  std::optional<long> changes;
  const bool hasModemLines = readCts(fd_, cts, changes);
  ctsEdges_.start(cts, changes);
  if (hasModemLines) {
    startCtsWatch(fd_);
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
  if (!connected_) throw portError("WriteFile function failed", NotOpenCode);
  writeWithin(fd_, data, count);
}

int SerialComPort::read(std::uint8_t* data, int count) {
  if (!connected_) throw portError("ReadFile function failed", NotOpenCode);
  if (count <= 0) return 0;
  const qsizetype n = std::min<qsizetype>(count, received_.size());
  std::memcpy(data, received_.constData(), static_cast<std::size_t>(n));
  received_.remove(0, n);
  // Room again in the queue: take in what waits in the driver.
  readNotifier_->setEnabled(true);
  return static_cast<int>(n);
}

void SerialComPort::setDtr(bool on) { setLine(TIOCM_DTR, on); }

void SerialComPort::setRts(bool on) { setLine(TIOCM_RTS, on); }

void SerialComPort::setLine(int bit, bool on) {
  if (!connected_) throw portError("EscapeCommFunction function failed", NotOpenCode);
  int bits = bit;
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == -1)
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
  if (!connected_) {
    ctsPoll_->stop();
    return;
  }
  bool level = false;
  std::optional<long> changes;
  if (!readCts(fd_, level, changes)) {
    ctsPoll_->stop();  // no modem lines after all: CTS never changes
    return;
  }
  ctsRead(generation_, level, changes);
}

void SerialComPort::ctsRead(unsigned generation, bool level, std::optional<long> changes) {
  if (generation != generation_ || !connected_) return;
  const std::vector<bool> edges = ctsEdges_.reading(level, changes);
  if (edges.empty()) return;
  // Bytes the driver holds arrived before these changes: take them in now so
  // they are announced first.
  takeFromDriver();
  ctsQueue_.insert(ctsQueue_.end(), edges.begin(), edges.end());
  schedulePump();
}

void SerialComPort::takeFromDriver() {
  if (!connected_) return;
  bool came = false;
  while (received_.size() < InputQueueBytes) {
    char buffer[InputQueueBytes];
    const ssize_t n =
        ::read(fd_, buffer, static_cast<std::size_t>(InputQueueBytes - received_.size()));
    if (n > 0) {
      received_.append(buffer, n);
      came = true;
    } else if (n == -1 && errno == EINTR) {
      continue;
    } else if (n == -1 && errno == EAGAIN) {
      break;
    } else {
      deviceGone();  // 0: hung up; an error: the device failed
      return;
    }
  }
  // A full queue leaves the rest in the driver until the receiver reads.
  readNotifier_->setEnabled(received_.size() < InputQueueBytes);
  if (came) {
    rxWanted_ = true;
    schedulePump();
  }
}

void SerialComPort::deviceGone() {
  // The device has gone (a pulled USB adapter, a hung-up line), and would
  // say so on every turn of the event loop: stop listening, mark the port
  // closed now and let it go on the next turn, outside the notifier's report.
  readNotifier_->setEnabled(false);
  int code = IoErrorCode;
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) == -1) code = errno;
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
  const bool rx = rxWanted_ && connected_ && !received_.isEmpty();
  return rx || !ctsQueue_.empty() || lostPending_;
}

// Delivers one event, received bytes before CTS before the loss of the
// device, and schedules the next if more are waiting. Called from the event
// loop only, never from inside the notifier's report, so a handler may close
// the port.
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

  if (rxWanted_ && connected_ && !received_.isEmpty()) {
    rxWanted_ = false;
    const qsizetype waiting = received_.size();
    announceBytes(static_cast<int>(waiting));
    // The handler took some but not all: announce the rest. If it took none
    // it wants no more until new bytes come (which announce themselves).
    if (connected_) {
      const qsizetype left = received_.size();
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
  if (readNotifier_) {
    readNotifier_->setEnabled(false);
    // Deleted from the event loop: this may run inside its report.
    readNotifier_->deleteLater();
    readNotifier_ = nullptr;
  }
  if (fd_ != -1) {
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // the lock goes with it
    fd_ = -1;
  }
  received_.clear();
  connected_ = false;
  rxWanted_ = false;
  ctsQueue_.clear();
}
