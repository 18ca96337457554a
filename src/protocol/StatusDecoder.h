#pragma once
// Finds the radio's status frames in a received chunk. A frame counts only
// where it may start: at the first of the chunk's first five bytes that equals
// the frame's first byte, and only if the whole frame lies in the chunk. A
// frame split over two chunks, or one that starts later in the chunk, is not
// seen; that is how the radio's reports have always been read.
#include <cstdint>
#include <span>

#include "protocol/Messages.h"

struct StatusReport {
  bool signalOn = false;
  bool signalOff = false;
  bool pttOn = false;
  bool pttOff = false;
  bool tuneAck = false;
  bool goCsq = false;
};

class StatusDecoder {
 public:
  // Every status frame the chunk holds, each checked on its own.
  static StatusReport decode(std::span<const std::uint8_t> chunk);
  // Whether the chunk holds the frame, by the rule above.
  static bool holds(std::span<const std::uint8_t> chunk, const Frame& frame);
};
