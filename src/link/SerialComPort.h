#pragma once
// The serial line on a real device: the ComPort the program uses outside the
// simulator and the tests.
//
// "COM1" to "COM12" name /dev/ttyS0 to /dev/ttyS11; any other name is taken as
// a device path ("/dev/ttyUSB0"). The line runs at 9600 baud, 8 data bits, no
// parity, 1 stop bit, no flow control, with DTR and RTS low after opening.
// An open device is this program's alone: a second opener is refused
// ("Unable to open com port (win error code: 16)").
//
// Received bytes and CTS changes are delivered on the thread that owns the
// object (the main thread), through its event loop, one event at a time:
// an event that turns up while a handler of this port runs (a handler may run
// a nested event loop) waits until that handler has returned. Bytes left
// waiting after an onBytesReceived handler has read some are announced again.
//
// CTS is watched by a thread of its own that sleeps in the driver until the
// line moves, and polled every 10 ms besides (drivers that cannot wait are
// only polled). Every edge is reported, in order: where the driver counts the
// line's changes, a pulse that came and went between two looks is still a
// rise and a fall. A device without modem lines (a pseudo-terminal) never
// reports a CTS change.
//
// A device that goes away while open (USB adapter pulled) closes the port and
// raises onLost once; the object can be opened again afterwards.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "link/ComPort.h"
#include "link/CtsEdges.h"
#include "link/PortEntry.h"

class QSocketNotifier;
class QTimer;

class SerialComPort : public QObject, public ComPort {
  Q_OBJECT

 public:
  explicit SerialComPort(QObject* parent = nullptr);
  ~SerialComPort() override;
  SerialComPort(const SerialComPort&) = delete;
  SerialComPort& operator=(const SerialComPort&) = delete;

  // The device behind a port name: "COM1".."COM12" -> /dev/ttyS0../dev/ttyS11,
  // anything else unchanged.
  static QString devicePathFor(const QString& port);
  // "COM1".."COM12", then the USB serial adapters present (ttyUSB* and
  // ttyACM* in devDir) in natural order (ttyUSB2 before ttyUSB10). An adapter
  // opens by its stable name under devDir/serial/by-id where it has one, else
  // by its path, and shows the product or maker name its USB device gives
  // (found through sysTtyDir) with its device name, "FT232R USB UART
  // (ttyUSB0)", else its by-id name, else its path. Nothing is opened to
  // find them.
  static QList<PortEntry> availablePorts(
      const QString& devDir = QStringLiteral("/dev"),
      const QString& sysTtyDir = QStringLiteral("/sys/class/tty"));

  void open() override;
  void close() override;
  bool isOpen() const override { return connected_; }

  void write(const std::uint8_t* data, int count) override;
  int read(std::uint8_t* data, int count) override;

  void setDtr(bool on) override;
  void setRts(bool on) override;

 private:
  struct CtsWatcher;

  void setLine(int bit, bool on);
  void startCtsWatch(int fd);
  void stopCtsWatch();
  void pollCts();
  void ctsRead(unsigned generation, bool level, std::optional<long> changes);
  // Moves what the driver holds into the input queue, as much as fits.
  void takeFromDriver();
  void deviceGone();
  void schedulePump();
  void pump();
  bool eventWaiting() const;
  // Drops the device and everything attached to it; no events.
  void release();

  int fd_ = -1;
  QSocketNotifier* readNotifier_ = nullptr;
  QByteArray received_;  // the input queue
  QTimer* ctsPoll_ = nullptr;
  std::unique_ptr<CtsWatcher> watcher_;
  QString devicePath_;
  bool connected_ = false;
  // Bumped on every open and release so late news of an older opening is
  // recognised and dropped.
  unsigned generation_ = 0;

  // Event delivery state.
  bool inEvent_ = false;
  bool pumpQueued_ = false;
  bool rxWanted_ = false;
  CtsEdges ctsEdges_;
  std::deque<bool> ctsQueue_;  // edges found, not yet announced
  bool lostPending_ = false;
  QString lostText_;
};
