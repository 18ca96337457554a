#pragma once
// A frequency on which the simulated radio hears a carrier that comes and
// goes: on for onMs, then off for offMs, over and over. At t ms after the
// radio was created the carrier is on when (t + phaseMs) mod (onMs + offMs)
// is below onMs. onMs > 0 with offMs == 0 is a carrier that never drops;
// onMs == 0 is one that never comes.
#include <cstdint>

struct ActiveChannel {
  std::uint32_t hz;
  int onMs;
  int offMs;
  int phaseMs;
};
