#pragma once
// The fixed vocabulary of the radio's accessory bus. Every frame is five raw
// bytes, the last one the checksum of the first four (see Checksum.h); the
// model follow-up is seven bytes sent as stored. "Both" frames travel in both
// directions: the line carries the computer's own frames back as an echo.
#include <array>
#include <cstdint>

using Frame = std::array<std::uint8_t, 5>;

// Sent: carrier-squelch mode ("CSQ"), followed by a retune.
inline constexpr Frame MsgCsqMode{0x01, 0x02, 0x00, 0x40, 0x9E};
// Sent: reset of the radio ("RST").
inline constexpr Frame MsgReset{0x00, 0x00, 0x01, 0x08, 0x7C};
// Received: the radio asks for the CSQ button.
inline constexpr Frame StatGoCsq{0x00, 0x00, 0x05, 0x3B, 0x0D};
// Sent: model query, answered by the byte 'P'.
inline constexpr Frame MsgModelQuery{0x00, 0x12, 0x01, 0x06, 0x02};
// The radio's answer to the model query.
inline constexpr std::uint8_t ModelAnswer = 'P';
// Sent after the 'P' answer; not a checksummed bus frame.
inline constexpr std::array<std::uint8_t, 7> MsgModelFollowUp{0xF5, 0x11, 0x20, 0x00,
                                                              0x02, 0x00, 0xD7};
// Lights family 05 L V 58: L 02 display, 03 keys; V D4 on, 00 off.
inline constexpr Frame MsgLampOn{0x05, 0x02, 0xD4, 0x58, 0x1D};
inline constexpr Frame MsgLampOff{0x05, 0x02, 0x00, 0x58, 0xC7};
inline constexpr Frame MsgKeyLightOn{0x05, 0x03, 0xD4, 0x58, 0x6D};
inline constexpr Frame MsgKeyLightOff{0x05, 0x03, 0x00, 0x58, 0xB7};
// Received (only while a tuning command awaits it): tuning taken.
inline constexpr Frame StatTuneAck{0x00, 0x00, 0x00, 0x1E, 0x57};
// Signal report family 01 00 V 1D: V 01 present, 00 gone.
inline constexpr Frame StatSignalOn{0x01, 0x00, 0x01, 0x1D, 0xDC};
inline constexpr Frame StatSignalOff{0x01, 0x00, 0x00, 0x1D, 0xB5};
// Both directions, PTT family 05 01 V 57: V 01 keyed, 00 unkeyed.
inline constexpr Frame MsgPttOn{0x05, 0x01, 0x01, 0x57, 0xDA};
inline constexpr Frame MsgPttOff{0x05, 0x01, 0x00, 0x57, 0xB3};
// Squelch family 00 0A V 56, by squelch level 0..3 (V 3F, 27, 21, 00).
inline constexpr std::array<Frame, 4> MsgSquelch{{
    {0x00, 0x0A, 0x3F, 0x56, 0xE9},
    {0x00, 0x0A, 0x27, 0x56, 0x73},
    {0x00, 0x0A, 0x21, 0x56, 0x9A},
    {0x00, 0x0A, 0x00, 0x56, 0xB4},
}};
// IF bandwidth family 02 V 00 40, V in steps of 250 Hz; by width choice 0..2
// (25, 20 and 12.5 kHz).
inline constexpr std::array<Frame, 3> MsgIfWidth{{
    {0x02, 0x64, 0x00, 0x40, 0x2F},
    {0x02, 0x50, 0x00, 0x40, 0xCA},
    {0x02, 0x32, 0x00, 0x40, 0xC1},
}};

// Frames built at run time share these layouts (FrameBuilders.h builds them).
// Power: 00 01 V 56, V the power level 0..63.
inline constexpr std::uint8_t PowerFrameByte0 = 0x00;
inline constexpr std::uint8_t PowerFrameByte1 = 0x01;
inline constexpr std::uint8_t PowerFrameByte3 = 0x56;
inline constexpr std::uint8_t MaxPowerLevel = 63;
// Tuning: K H L 3F; K 03 receive, 02 transmit; H L the channel number.
inline constexpr std::uint8_t RxTuneKind = 0x03;
inline constexpr std::uint8_t TxTuneKind = 0x02;
inline constexpr std::uint8_t TuneFrameByte3 = 0x3F;
// Channels are 6.25 kHz apart; a band numbers them from its channel base.
inline constexpr std::uint32_t ChannelSpacingHz = 6250;
