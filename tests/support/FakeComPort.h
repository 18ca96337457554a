#pragma once
// A ComPort that records every call in order ("open", "dtr 1", "write 03 24 40
// 3F F7", ...), can be told to fail, and lets a test play the far end: push
// received bytes (delivered as one announcement) and CTS changes.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "link/ComPort.h"
#include "link/PlatformError.h"

class FakeComPort : public ComPort {
 public:
  QStringList calls;
  bool failOpen = false;
  bool failDtr = false;
  bool failRts = false;
  bool ctsAtOpen = false;
  bool dtr = false;
  bool rts = false;
  std::deque<std::uint8_t> waiting;
  // Frames written, one entry per write.
  std::vector<std::vector<std::uint8_t>> writes;

  void open() override {
    if (connected_) return;
    calls << QStringLiteral("open %1").arg(portName());
    if (failOpen) throw PlatformError(portErrorText("Unable to open com port", 2));
    connected_ = true;
    announceCts(ctsAtOpen);
  }
  void close() override {
    if (!connected_) return;
    announceCts(false);
    calls << QStringLiteral("close");
    connected_ = false;
  }
  bool isOpen() const override { return connected_; }
  void setPortName(const QString& name) override {
    calls << QStringLiteral("port %1").arg(name);
    ComPort::setPortName(name);
  }
  void write(const std::uint8_t* data, int count) override {
    if (!connected_) throw PlatformError(portErrorText("WriteFile function failed", 6));
    writes.emplace_back(data, data + count);
    calls << QStringLiteral("write ") + hex(data, count);
  }
  int read(std::uint8_t* data, int count) override {
    if (!connected_) throw PlatformError(portErrorText("ReadFile function failed", 6));
    int n = 0;
    while (n < count && !waiting.empty()) {
      data[n++] = waiting.front();
      waiting.pop_front();
    }
    return n;
  }
  void setDtr(bool on) override {
    if (!connected_ || failDtr)
      throw PlatformError(portErrorText("EscapeCommFunction function failed", 6));
    dtr = on;
    calls << QStringLiteral("dtr %1").arg(on ? 1 : 0);
  }
  void setRts(bool on) override {
    if (!connected_ || failRts)
      throw PlatformError(portErrorText("EscapeCommFunction function failed", 6));
    rts = on;
    calls << QStringLiteral("rts %1").arg(on ? 1 : 0);
  }

  // The far end sends bytes: they arrive as one chunk.
  void receive(const std::vector<std::uint8_t>& bytes) {
    waiting.insert(waiting.end(), bytes.begin(), bytes.end());
    announceBytes(static_cast<int>(waiting.size()));
  }
  void cts(bool on) { announceCts(on); }
  void lose(const QString& text) {
    connected_ = false;
    announceLost(text);
  }
  // Only the writes, as hex strings.
  QStringList written() const {
    QStringList out;
    for (const auto& w : writes) out << hex(w.data(), static_cast<int>(w.size()));
    return out;
  }
  void clear() {
    calls.clear();
    writes.clear();
  }

  static QString hex(const std::uint8_t* data, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
      parts << QStringLiteral("%1").arg(data[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
  }

 private:
  bool connected_ = false;
};
