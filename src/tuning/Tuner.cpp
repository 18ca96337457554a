#include "tuning/Tuner.h"

#include <array>

#include "core/Rig.h"
#include "link/crc.h"

namespace {
constexpr std::array<std::uint32_t, 6> kStepHz = {10000000, 1000000, 500000, 25000, 12500, 6250};
constexpr std::array<std::int32_t, 4> kShiftHz = {-10000000, -7600000, -600000, 0};
constexpr std::uint32_t kHzPerChannel = 6250;
constexpr std::uint32_t kUpperBackOff = 1000000;

int clampPosition(int position, std::size_t size) {
  if (position < 0) return 0;
  if (position >= static_cast<int>(size)) return static_cast<int>(size) - 1;
  return position;
}
}  // namespace

std::uint32_t Tuner::stepForPosition(int position) {
  return kStepHz[clampPosition(position, kStepHz.size())];
}

std::int32_t Tuner::shiftForPosition(int position) {
  return kShiftHz[clampPosition(position, kShiftHz.size())];
}

QString Tuner::displayText(std::uint32_t hz) {
  QString s = QString::number(hz / 100);
  if (s.size() >= 3)
    s.insert(3, QLatin1Char('.'));
  else
    s += QLatin1Char('.');
  return s;
}

void Tuner::BuildTuneFrames(std::uint32_t rx, std::uint32_t tx) {
  auto build = [this](std::uint8_t kind, std::uint32_t hz) {
    const auto channel = static_cast<std::uint16_t>(hz / kHzPerChannel - r.ChannelBase);
    return withChecksum(kind, static_cast<std::uint8_t>(channel >> 8),
                        static_cast<std::uint8_t>(channel & 0xFF), TuneFrameByte3);
  };
  r.RxTuneFrame = build(RxTuneKind, rx);
  r.TxTuneFrame = build(TxTuneKind, tx);
}

void Tuner::TuneTo(std::uint32_t rx, std::uint32_t tx, Rgb colour) {
  // The upper clamp backs off a whole megahertz; a clamped transmit
  // frequency gets the shift added after clamping.
  if (rx < r.BandLow) rx = r.BandLow;
  if (tx < r.BandLow) tx = plusShift(r.BandLow, r.Shift);
  if (rx >= r.BandHigh) rx = r.BandHigh - kUpperBackOff;
  if (tx >= r.BandHigh) tx = plusShift(r.BandHigh - kUpperBackOff, r.Shift);
  BuildTuneFrames(rx, tx);
  r.RxText = displayText(rx);
  r.TxText = displayText(tx);
  // The text follows when the radio acknowledges.
  r.panel.DisplayForeColor.set(colour);
  r.link.SendFrame(r.RxTuneFrame);
  r.link.SendFrame(r.TxTuneFrame);
  r.AwaitTuneAck = true;
}

void Tuner::warnIfBusy() {
  // The warning does not cancel the step: it goes on with the values current
  // when the box closes.
  if (r.Busy) r.prompter.warning(QStringLiteral("Warning"), QStringLiteral("busy from RTX"));
}

void Tuner::StepUp() {
  warnIfBusy();
  r.RxFreq += r.StepHz;
  r.TxFreq += r.StepHz;
  TuneTo(r.RxFreq, r.TxFreq, Colors::clLime);
}

void Tuner::StepDown() {
  warnIfBusy();
  r.RxFreq -= r.StepHz;
  r.TxFreq -= r.StepHz;
  TuneTo(r.RxFreq, plusShift(r.TxFreq, r.Shift), Colors::clLime);
}

void Tuner::FormMouseWheelUp() {
  r.panel.FocusForm1();
  // Before a port is open there is nothing to tune: the notch is ignored
  // rather than failing on the closed port.
  if (!r.ComPort1.Connected()) return;
  r.Sleep(1);
  if (r.Busy) return;  // the wheel never raises the busy box
  StepUp();
  r.Sleep(1);
}

void Tuner::FormMouseWheelDown() {
  r.panel.FocusForm1();
  if (!r.ComPort1.Connected()) return;
  r.Sleep(1);
  if (r.Busy) return;
  StepDown();
  r.Sleep(1);
}

void Tuner::TrackBar3Change(int position) {
  r.panel.TrackBar[3].Position.set(position);
  r.StepHz = stepForPosition(position);
}

void Tuner::TrackBar4Change(int position) {
  r.panel.TrackBar[4].Position.set(position);
  r.Shift = shiftForPosition(position);
  r.TxFreq = plusShift(r.RxFreq, r.Shift);
  TuneTo(r.RxFreq, r.TxFreq, Colors::clLime);
}
