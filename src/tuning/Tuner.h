#pragma once
// The frequency state's one tuning command, and manual tuning: step up and
// down by button and wheel, the step and shift selectors.
#include <cstdint>

#include "core/Panel.h"
#include <QString>
#include <cstdint>

#include "core/Panel.h"

class Rig;

class Tuner {
 public:
  explicit Tuner(Rig& rig) : r(rig) {}

  // Clamps rx and tx to the band, builds both tuning frames, sets the texts
  // and the display colour, sends the receive frame then the transmit frame,
  // and then awaits the radio's acknowledgement.
  void TuneTo(std::uint32_t rx, std::uint32_t tx, Rgb colour);
  void BuildTuneFrames(std::uint32_t rx, std::uint32_t tx);
  // 433000000 -> "433.0000".
  static QString displayText(std::uint32_t hz);
  // A frequency plus the signed repeater shift, wrapping at 32 bits.
  static std::uint32_t plusShift(std::uint32_t hz, std::int32_t shift) {
    return hz + static_cast<std::uint32_t>(shift);
  }

  void StepUp();
  void StepDown();
  void ToolButton5Click() { StepUp(); }    // ">"
  void ToolButton4Click() { StepDown(); }  // "<"
  void FormMouseWheelUp();
  void FormMouseWheelDown();
  void TrackBar3Change(int position);  // step
  void TrackBar4Change(int position);  // shift

  static std::uint32_t stepForPosition(int position);
  static std::int32_t shiftForPosition(int position);

 private:
  void warnIfBusy();
  Rig& r;
};
