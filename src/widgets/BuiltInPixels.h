#pragma once
// A picture built into the program as plain pixels, made from a PNG of the
// assets when the program is built: 8-bit RGB triplets, row by row, top row
// first, nothing between rows.
struct BuiltInPixels {
  unsigned width;
  unsigned height;
  const unsigned char* rgb;
};

// The front panel drawing at its own size (assets/panel.png).
extern const BuiltInPixels kPanelPixels;
