#pragma once
// The bus frame checksum: a CRC-8 (reflected polynomial 0xCF, initial 0) kept
// in the table form the radio's accessory bus software uses. A frame is four
// payload bytes and the high byte of frameChecksum(frame, 4, CrcStart).
//
// The table is built when a port is opened (with CrcSeed); until then it is
// all zeros and every checksum comes out as its start state.
#include <array>
#include <cstdint>

// The checksum table seed and start state every frame uses.
inline constexpr std::uint16_t CrcSeed = 207;
inline constexpr std::uint16_t CrcStart = 0x00FF;

// 256 entries, checksum byte in the high byte.
extern std::array<std::uint16_t, 256> crcTable;

// Fills crcTable from the seed.
void buildCrcTable(std::uint16_t seed);

// Folds one byte into the 16-bit checksum state.
std::uint16_t crcStep(std::uint8_t byte, std::uint16_t state);

// Folds the first count bytes of frame into start; returns the final state.
std::uint16_t frameChecksum(const std::uint8_t* frame, int count, std::uint16_t start);
