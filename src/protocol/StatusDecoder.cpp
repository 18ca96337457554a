#include "protocol/StatusDecoder.h"

#include <algorithm>

bool StatusDecoder::holds(std::span<const std::uint8_t> chunk, const Frame& frame) {
  const std::size_t n = frame.size();
  const std::size_t window = std::min(n, chunk.size());
  const auto first =
      std::find(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(window), frame[0]);
  const auto start = static_cast<std::size_t>(first - chunk.begin());
  if (start >= window || start + n > chunk.size()) return false;
  return std::equal(frame.begin(), frame.end(), chunk.begin() + static_cast<std::ptrdiff_t>(start));
}

StatusReport StatusDecoder::decode(std::span<const std::uint8_t> chunk) {
  StatusReport r;
  r.signalOn = holds(chunk, StatSignalOn);
  r.signalOff = holds(chunk, StatSignalOff);
  r.pttOn = holds(chunk, MsgPttOn);
  r.pttOff = holds(chunk, MsgPttOff);
  r.tuneAck = holds(chunk, StatTuneAck);
  r.goCsq = holds(chunk, StatGoCsq);
  return r;
}
