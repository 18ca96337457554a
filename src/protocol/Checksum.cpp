#include "protocol/Checksum.h"

std::array<std::uint16_t, 256> crcTable{};

void buildCrcTable(std::uint16_t seed) {
  // Eight basis words, one per bit of the index, most significant bit first.
  std::array<std::uint16_t, 8> basis{};
  std::uint16_t d = 0;
  bool carry = true;
  for (int i = 0; i < 8; ++i) {
    if (carry) d ^= seed;
    basis[i] = static_cast<std::uint16_t>((d << 8) | (d >> 8));
    carry = (d & 1) != 0;
    d = static_cast<std::uint16_t>(d >> 1);
  }
  for (int v = 0; v < 256; ++v) {
    std::uint16_t entry = 0;
    for (int j = 0; j < 8; ++j)
      if (v & (0x80 >> j)) entry ^= basis[j];
    crcTable[v] = entry;
  }
}

std::uint16_t crcStep(std::uint8_t byte, std::uint16_t state) {
  const std::uint16_t t = crcTable[(byte ^ (state >> 8)) & 0xFF];
  const std::uint16_t r =
      static_cast<std::uint16_t>(((((t >> 8) ^ (state & 0xFF)) & 0xFF) << 8) | (t & 0xFF));
  return static_cast<std::uint16_t>(~r);
}

std::uint16_t frameChecksum(const std::uint8_t* frame, int count, std::uint16_t start) {
  std::uint16_t state = start;
  for (int i = 0; i < count; ++i) state = crcStep(frame[i], state);
  return state;
}
