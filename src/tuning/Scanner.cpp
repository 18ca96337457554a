#include "tuning/Scanner.h"

#include <array>

#include "core/Rig.h"

namespace {
constexpr std::array<int, 4> kIntervalMs = {100, 250, 500, 1000};
constexpr std::uint32_t kWindowHz = 1000000;
constexpr std::uint32_t kMaxScanStepHz = 25000;
constexpr int kScanStepPosition = 3;  // "25" on the step selector
constexpr int kHoldMs = 1000;

}  // namespace

int Scanner::intervalForPosition(int position) {
  if (position < 0) position = 0;
  if (position > 3) position = 3;
  return kIntervalMs[position];
}

void Scanner::ToolButton2Click() {
  r.ScanBase = (r.RxFreq / kWindowHz) * kWindowHz;
  r.Timer2.setEnabled(!r.Timer2.Enabled());
  const bool running = r.Timer2.Enabled();
  r.panel.ScanDown.set(running);
  r.panel.TrackBar[3].Enabled.set(!running);
}

void Scanner::TrackBar5Change(int position) {
  r.panel.TrackBar[5].Position.set(position);
  r.Timer2.setInterval(intervalForPosition(position));
}

void Scanner::Timer2Timer() {
  if (r.SignalPresent) return;  // hold on the channel
  // A second's pause follows a signal; then back to the chosen speed.
  if (r.Timer2.Interval() == kHoldMs)
    r.Timer2.setInterval(intervalForPosition(r.panel.TrackBar[5].Position()));
  r.PriorityPhase = r.HomeOn ? !r.PriorityPhase : false;
  if (r.PriorityPhase) {
    // The recall stops the scanner; the priority watch goes on scanning.
    r.memory.DBGrid1DblClick();
    r.Timer2.setEnabled(true);
    return;
  }
  if (r.StepHz > kMaxScanStepHz) {
    r.StepHz = kMaxScanStepHz;
    r.tuner.TrackBar3Change(kScanStepPosition);
  }
  if (r.Busy) return;  // skip the step while the bus is busy
  r.RxFreq += r.StepHz;
  r.TxFreq += r.StepHz;
  if (r.RxFreq >= r.ScanBase + kWindowHz) {
    r.RxFreq = r.ScanBase;
    r.TxFreq = r.ScanBase;
  }
  r.tuner.TuneTo(r.RxFreq, Tuner::plusShift(r.TxFreq, r.Shift), Colors::clLime);
}

void Scanner::ToolButton13Click() {
  r.HomeOn = !r.HomeOn;
  r.panel.HomeDown.set(r.HomeOn);
  if (r.HomeOn) {
    r.memory.table.first();
    r.memory.DBGrid1DblClick();
  } else {
    r.tuner.TuneTo(r.RxFreq, Tuner::plusShift(r.TxFreq, r.Shift), Colors::clLime);
  }
}

void Scanner::ToolButton15Click() {
  r.RxFreq = r.MemRxFreq;
  r.TxFreq = r.MemTxFreq;
  r.panel.DisplayForeColor.set(Colors::clLime);
  r.HomeOn = false;
  r.panel.HomeDown.set(false);
}

void Scanner::ToolButton16Click() {
  if (r.panel.DisplayForeColor() == Colors::clLime)
    r.tuner.TuneTo(r.MemRxFreq, r.MemTxFreq, Colors::clAqua);
  else
    r.tuner.TuneTo(r.RxFreq, r.TxFreq, Colors::clLime);
}
