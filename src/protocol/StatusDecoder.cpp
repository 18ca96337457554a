#include "protocol/StatusDecoder.h"

#include <algorithm>

namespace {

struct Known {
  const Frame& frame;
  Status status;
};

const Known kStatusFrames[] = {
    {StatSignalOn, Status::SignalOn}, {StatSignalOff, Status::SignalOff},
    {MsgPttOn, Status::PttOn},        {MsgPttOff, Status::PttOff},
    {StatTuneAck, Status::TuneAck},   {StatGoCsq, Status::GoCsq},
};

}  // namespace

std::vector<Status> StatusDecoder::feed(std::span<const std::uint8_t> bytes) {
  std::vector<Status> found;
  for (const std::uint8_t b : bytes) {
    if (filled_ == window_.size()) {
      std::rotate(window_.begin(), window_.begin() + 1, window_.end());
      window_.back() = b;
    } else {
      window_[filled_++] = b;
    }
    if (filled_ < window_.size()) continue;
    for (const Known& k : kStatusFrames) {
      if (std::equal(k.frame.begin(), k.frame.end(), window_.begin())) {
        found.push_back(k.status);
        filled_ = 0;  // its bytes are spent
        break;
      }
    }
  }
  return found;
}

void StatusDecoder::reset() { filled_ = 0; }
