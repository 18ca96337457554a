#include "protocol/TrafficLogLine.h"

#include <algorithm>

#include "protocol/Cp1251.h"

namespace {
const QChar kBullet(0x2022);
constexpr qsizetype kHexWidth = 48;
}  // namespace

QString byteToHex(std::uint8_t byte) {
  static const char digits[] = "0123456789ABCDEF";
  QString s(3, QLatin1Char(' '));
  s[0] = QLatin1Char(digits[byte >> 4]);
  s[1] = QLatin1Char(digits[byte & 0x0F]);
  return s;
}

QString trafficLogLine(std::span<const std::uint8_t> chunk) {
  QString hex;
  QString text;
  hex.reserve(std::max<qsizetype>(kHexWidth, 3 * static_cast<qsizetype>(chunk.size())));
  text.reserve(static_cast<qsizetype>(chunk.size()));
  for (const std::uint8_t b : chunk) {
    hex += byteToHex(b);
    text += cp1251ToUnicode(b < 0x20 ? std::uint8_t('.') : b);
  }
  while (hex.size() < kHexWidth) hex += kBullet;
  return hex + QLatin1Char(' ') + text;
}
