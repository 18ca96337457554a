#include "link/Receiver.h"

#include <algorithm>

#include "core/Rig.h"
#include "memory/Cp1251.h"

namespace {
// The log pane's fill character: byte 95 hex of its Cyrillic character set.
const QChar kBullet(0x2022);
}  // namespace

void Receiver::ComPort1RxChar(int count) {
  // The buffer holds 512 bytes: a larger run (the main thread held up for
  // half a second) is read and handled in pieces, each a chunk of its own.
  int remaining = count;
  while (remaining > 0) {
    const int want = std::min<int>(remaining, static_cast<int>(r.RxBuffer.size()));
    const int got = r.ComPort1.read(r.RxBuffer.data(), want);
    if (got <= 0) return;
    remaining -= got;
    handleChunk(got);
  }
}

void Receiver::handleChunk(int count) {
  r.Sleep(1);
  r.link.DtrFollowUp();

  Panel& p = r.panel;
  if (FindPattern(StatSignalOn.data(), 5, count)) {
    p.SignalLamp.set(true);
    r.SignalPresent = true;
    p.ApplicationTitle.set(r.RxText + QStringLiteral(" RX signal"));
  }
  if (FindPattern(StatSignalOff.data(), 5, count)) {
    p.SignalLamp.set(false);
    r.SignalPresent = false;
    p.ApplicationTitle.set(r.RxText + QStringLiteral(" no signal"));
    // The scanner pauses a second after a signal has gone.
    r.Timer2.setInterval(1000);
  }
  if (FindPattern(MsgPttOn.data(), 5, count)) {
    r.PttOn = true;
    p.PttDown.set(true);
    p.TxLamp.set(true);
    r.SavedForeColor = p.DisplayForeColor();
    p.DisplayForeColor.set(Colors::clFuchsia);
    p.DisplayCaption.set(r.TxText);
    p.ApplicationTitle.set(QStringLiteral("TX ") + r.TxText);
    r.PowerPending = true;
  }
  if (FindPattern(MsgPttOff.data(), 5, count)) {
    r.PttOn = false;
    p.PttDown.set(false);
    p.TxLamp.set(false);
    p.DisplayForeColor.set(r.SavedForeColor);
    p.DisplayCaption.set(r.RxText);
    p.ApplicationTitle.set(r.RxText + QStringLiteral(" no signal"));
  }
  if (r.AwaitTuneAck && FindPattern(StatTuneAck.data(), 5, count)) {
    p.DisplayCaption.set(r.RxText);
    p.ApplicationTitle.set(r.RxText + QStringLiteral(" no signal"));
    r.AwaitTuneAck = false;
  }
  if (FindPattern(StatGoCsq.data(), 5, count)) p.DisplayCaption.set(GoCsqText);

  p.Memo1.append(logLine(r.RxBuffer.data(), count));
}

bool Receiver::FindPattern(const std::uint8_t* frame, int n, int count) const {
  int p = -1;
  for (int i = 0; i < n; ++i) {
    if (r.RxBuffer[i] == frame[0]) {
      p = i;
      break;
    }
  }
  if (p < 0 || p >= count || n > count) return false;
  // A frame that would run past the chunk is not there: the bytes beyond it
  // are left over from earlier chunks.
  if (p + n > count) return false;
  for (int k = 0; k < n; ++k)
    if (frame[k] != r.RxBuffer[p + k]) return false;
  return true;
}

QString Receiver::ByteToHex(std::uint8_t byte) {
  static const char digits[] = "0123456789ABCDEF";
  QString s(3, QLatin1Char(' '));
  s[0] = QLatin1Char(digits[byte >> 4]);
  s[1] = QLatin1Char(digits[byte & 0x0F]);
  return s;
}

QString Receiver::logLine(const std::uint8_t* chunk, int count) {
  QString hex;
  QString text;
  hex.reserve(std::max(48, 3 * count));
  text.reserve(count);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t b = chunk[i];
    r.LastRxChar = b;
    hex += ByteToHex(b);
    if (r.LastRxChar < 0x20) r.LastRxChar = '.';
    text += cp1251ToUnicode(r.LastRxChar);
  }
  while (hex.size() < 48) hex += kBullet;
  return hex + QLatin1Char(' ') + text;
}
