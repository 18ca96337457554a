#pragma once
// The serial line to the radio interface box, as the program uses it.
//
// Every operation that fails throws PlatformError with the texts operators of
// the original Windows program know: "Unable to open com port", "WriteFile
// function failed", "ReadFile function failed", "EscapeCommFunction function
// failed", each followed by " (win error code: N)" with the system's error
// number.
//
// Events come on the main thread, one at a time, received bytes before CTS:
// - onBytesReceived(count): bytes arrived; count (>= 1) is the number waiting.
// - onCtsChanged(on): the CTS line changed; also once inside open() with the
//   state found, and once inside close() with false while the port is still
//   open.
// - onLost(text): the device went away while open (USB adapter pulled). The
//   port is already closed when this comes, and it comes once.
#include <QString>
#include <cstdint>
#include <functional>

class ComPort {
 public:
  virtual ~ComPort() = default;

  // Opens the device named by portName(); nothing if already open.
  virtual void open() = 0;
  // Closes it; nothing if closed.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  const QString& portName() const { return portName_; }
  // On a closed port only stores the name.
  virtual void setPortName(const QString& name) { portName_ = name; }

  // Returns once the bytes have left the driver (or the write time-out of
  // 1000 ms + 100 ms per byte passed).
  virtual void write(const std::uint8_t* data, int count) = 0;
  // Copies up to count waiting bytes; returns how many.
  virtual int read(std::uint8_t* data, int count) = 0;

  virtual void setDtr(bool on) = 0;
  virtual void setRts(bool on) = 0;

  std::function<void(int count)> onBytesReceived;
  std::function<void(bool on)> onCtsChanged;
  std::function<void(const QString& text)> onLost;

 protected:
  void announceBytes(int count) {
    if (onBytesReceived) onBytesReceived(count);
  }
  void announceCts(bool on) {
    if (onCtsChanged) onCtsChanged(on);
  }
  void announceLost(const QString& text) {
    if (onLost) onLost(text);
  }

 private:
  QString portName_ = QStringLiteral("COM1");
};

// The error text of a failed port operation: "<what> (win error code: <code>)".
inline QString portErrorText(const char* what, int code) {
  return QStringLiteral("%1 (win error code: %2)").arg(QLatin1String(what)).arg(code);
}
