#include "link/Messages.h"

#include "link/crc.h"

Frame withChecksum(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  Frame f{b0, b1, b2, b3, 0};
  f[4] = static_cast<std::uint8_t>(FrameChecksum(f.data(), 4, CrcStart) >> 8);
  return f;
}
