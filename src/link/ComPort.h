#pragma once
// The serial line to the radio interface box, as the program uses it.
//
// Every operation that fails throws PlatformError with the texts operators of
// the original Windows program know: "Unable to open com port", "WriteFile
// function failed", "ReadFile function failed", "EscapeCommFunction function
// failed", each followed by " (win error code: N)" with the system's error
// number.
//
// Events come on the main thread, one at a time, receive before CTS:
// - OnRxChar(count): bytes arrived; count (>= 1) is the number waiting.
// - OnCTSChange(on): the CTS line changed; also once inside open() with the
//   state found, and once inside close() with false while the port is still
//   open.
// - OnLost(text): the device went away while open (USB adapter pulled). The
//   port is already closed when this comes, and it comes once.
#include <QString>
#include <cstdint>
#include <functional>

class ComPort {
 public:
  virtual ~ComPort() = default;

  // Opens the device named by Port(); nothing if already open.
  virtual void open() = 0;
  // Closes it; nothing if closed.
  virtual void close() = 0;
  virtual bool Connected() const = 0;

  const QString& Port() const { return port_; }
  // On a closed port only stores the name.
  virtual void setPort(const QString& name) { port_ = name; }

  // Returns once the bytes have left the driver (or the write time-out of
  // 1000 ms + 100 ms per byte passed).
  virtual void write(const std::uint8_t* data, int count) = 0;
  // Copies up to count waiting bytes; returns how many.
  virtual int read(std::uint8_t* data, int count) = 0;

  virtual void setDTR(bool on) = 0;
  virtual void setRTS(bool on) = 0;

  std::function<void(int count)> OnRxChar;
  std::function<void(bool on)> OnCTSChange;
  std::function<void(const QString& text)> OnLost;

 protected:
  void emitRxChar(int count) {
    if (OnRxChar) OnRxChar(count);
  }
  void emitCTSChange(bool on) {
    if (OnCTSChange) OnCTSChange(on);
  }
  void emitLost(const QString& text) {
    if (OnLost) OnLost(text);
  }

 private:
  QString port_ = QStringLiteral("COM1");
};

// The error text of a failed port operation: "<what> (win error code: <code>)".
inline QString portErrorText(const char* what, int code) {
  return QStringLiteral("%1 (win error code: %2)").arg(QLatin1String(what)).arg(code);
}
