#pragma once
// The traffic log's line for a received chunk: each byte as two upper-case hex
// digits and a blank, filled to 48 characters with bullets (byte 95 hex of the
// log's Cyrillic character set), a blank, then the bytes as Windows-1251 text
// with control characters shown as '.'.
#include <QString>
#include <cstdint>
#include <span>

QString trafficLogLine(std::span<const std::uint8_t> chunk);

// The byte's two upper-case hex digits and a blank.
QString byteToHex(std::uint8_t byte);
