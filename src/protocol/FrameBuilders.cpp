#include "protocol/FrameBuilders.h"

#include "protocol/Checksum.h"

Frame withChecksum(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  Frame f{b0, b1, b2, b3, 0};
  f[4] = static_cast<std::uint8_t>(frameChecksum(f.data(), 4, CrcStart) >> 8);
  return f;
}

std::uint16_t channelNumber(std::uint32_t hz, std::uint16_t channelBase) {
  return static_cast<std::uint16_t>(hz / ChannelSpacingHz - channelBase);
}

Frame tuneFrame(std::uint8_t kind, std::uint32_t hz, std::uint16_t channelBase) {
  const std::uint16_t channel = channelNumber(hz, channelBase);
  return withChecksum(kind, static_cast<std::uint8_t>(channel >> 8),
                      static_cast<std::uint8_t>(channel & 0xFF), TuneFrameByte3);
}

std::optional<Frame> powerFrame(std::uint8_t level) {
  if (level > MaxPowerLevel) return std::nullopt;
  return withChecksum(PowerFrameByte0, PowerFrameByte1, level, PowerFrameByte3);
}
