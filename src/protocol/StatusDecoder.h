#pragma once
// Finds the radio's status frames in the byte stream of the line. A frame is
// recognised wherever it ends, also when the operating system handed it over
// in pieces across several reads, and each received byte belongs to one
// recognised frame at most. Nothing carries over a reset (the port opened
// or closed again): bytes of an earlier line never complete a frame.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/Messages.h"

enum class Status { SignalOn, SignalOff, PttOn, PttOff, TuneAck, GoCsq };

class StatusDecoder {
 public:
  // The status frames completed by these bytes, in the order they ended.
  std::vector<Status> feed(std::span<const std::uint8_t> bytes);
  void reset();

 private:
  // The last bytes seen that may still begin a frame, oldest first.
  std::array<std::uint8_t, 5> window_{};
  std::size_t filled_ = 0;
};
