#pragma once
// The frames built at run time: tuning and power. Each carries the checksum
// of its first four bytes.
#include <cstdint>
#include <optional>

#include "protocol/Messages.h"

// Fills byte 4 of a frame from bytes 0..3.
Frame withChecksum(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// The channel number of a frequency in a band numbered from channelBase:
// (hz div 6250) - channelBase, wrapping at 16 bits.
std::uint16_t channelNumber(std::uint32_t hz, std::uint16_t channelBase);

// K H L 3F with K RxTuneKind or TxTuneKind and H L the channel number.
Frame tuneFrame(std::uint8_t kind, std::uint32_t hz, std::uint16_t channelBase);

// 00 01 level 56; nothing for levels above MaxPowerLevel.
std::optional<Frame> powerFrame(std::uint8_t level);
