#pragma once
// The two bands the radios are made for, as the program numbers their
// channels: a tuning frame carries (frequency div 6250) - channelBase.
#include <cstdint>

struct Band {
  std::uint32_t lowHz = 0;   // lowest frequency the radio is tuned to
  std::uint32_t highHz = 0;  // tuning at or above this backs off a megahertz
  std::uint16_t channelBase = 0;
  std::uint32_t defaultHz = 0;  // where a new connection starts

  static constexpr Band uhf() { return {403000000, 470000000, 60000, 433000000}; }
  static constexpr Band vhf() { return {136000000, 178000000, 16480, 145500000}; }
};
