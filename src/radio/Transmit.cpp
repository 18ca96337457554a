#include "radio/Transmit.h"

#include <array>

#include "core/Rig.h"

namespace {
constexpr int kSpace = 32;
// The two tables differ at position 0.
constexpr std::array<std::uint8_t, 4> kStartLevel = {10, 30, 50, 63};
constexpr std::array<std::uint8_t, 4> kSelectorLevel = {1, 30, 50, 63};

int clamp4(int position) { return position < 0 ? 0 : position > 3 ? 3 : position; }
}  // namespace

std::uint8_t Transmit::startLevelForPosition(int position) {
  return kStartLevel[clamp4(position)];
}

std::uint8_t Transmit::selectorLevelForPosition(int position) {
  return kSelectorLevel[clamp4(position)];
}

void Transmit::ToolButton17Click() {
  r.PttOn = !r.PttOn;
  r.panel.PttDown.set(r.PttOn);
  if (r.PttOn)
    StartTransmit();
  else
    r.link.SendFrame(MsgPttOff);
}

void Transmit::FormKeyDown(int key) {
  if (key != kSpace) return;
  if (r.PttOn) return;  // the keyboard's repeats while the bar is held
  r.PttOn = true;
  StartTransmit();
}

void Transmit::FormKeyUp(int key) {
  if (key != kSpace) return;
  if (!r.PttOn) return;
  r.PttOn = false;
  r.link.SendFrame(MsgPttOff);
}

void Transmit::StartTransmit() {
  r.link.SendFrame(MsgPttOn);
  // The power frame itself follows once the radio reports PTT on and the
  // bus falls free.
  r.PowerLevel = startLevelForPosition(r.panel.TrackBar[6].Position());
}

void Transmit::TrackBar6Change(int position) {
  r.panel.TrackBar[6].Position.set(position);
  r.PowerLevel = selectorLevelForPosition(position);
  r.link.SendPowerLevel(r.PowerLevel);
}
