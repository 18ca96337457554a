#pragma once
// The start-up banner: the display spells " ZEBLO  " one letter every 300 ms,
// and stops. Anything else written to the display meanwhile freezes it.
#include <QString>
#include <array>

#include "link/IntervalTimer.h"

class EventGate;
class PanelState;

class StartupBanner {
 public:
  StartupBanner(PanelState& state, EventGate& gate);

  // One step of the banner (its timer runs this through the gate).
  void tick();
  bool isRunning() const { return timer_.isRunning(); }
  int intervalMs() const { return timer_.interval(); }

 private:
  PanelState& state_;
  IntervalTimer timer_{300, true};
};
