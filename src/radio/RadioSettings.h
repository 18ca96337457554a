#pragma once
// The operator's choices for the radio, each an index into its table (see
// Radio): squelch level, IF width, tuning step, repeater shift, scan speed
// and transmit power, and the scanner's way. They start where the front
// panel's selectors start.
struct RadioSettings {
  int squelch = 1;    // 0..3: level 3F, 27, 21, 00
  int ifWidth = 0;    // 0..2: 25, 20, 12.5 kHz
  int step = 3;       // 0..5: 10 MHz, 1 MHz, 500 kHz, 25, 12.5, 6.25 kHz
  int shift = 3;      // 0..3: -10, -7.6, -0.6, 0 MHz
  int scanSpeed = 0;  // 0..3: a channel every 0.1, 0.25, 0.5, 1 s
  int power = 1;      // 0..3
  // The scanner runs through the memory channels instead of the 1 MHz window.
  bool scanMemories = false;

  bool operator==(const RadioSettings&) const = default;
};
