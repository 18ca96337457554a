#pragma once
// The bus frame checksum: a CRC-8 (reflected polynomial 0xCF, initial 0) kept
// in the table form the radio's accessory bus software uses. A frame is four
// payload bytes and the high byte of FrameChecksum(frame, 4, 0x00FF).
#include <array>
#include <cstdint>

// 256 entries, checksum byte in the high byte; all zeros until built.
extern std::array<std::uint16_t, 256> CrcTable;

// Fills CrcTable from the seed (the program always uses 207).
void BuildCrcTable(std::uint16_t seed);

// Folds one byte into the 16-bit checksum state.
std::uint16_t CrcStep(std::uint8_t byte, std::uint16_t state);

// Folds the first count bytes of frame into start; returns the final state.
std::uint16_t FrameChecksum(const std::uint8_t* frame, int count, std::uint16_t start);
