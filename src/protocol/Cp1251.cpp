#include "protocol/Cp1251.h"

#include <array>

namespace {
// Unicode code points of bytes 80..BF; C0..FF are А..я in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};
}  // namespace

QChar cp1251ToUnicode(std::uint8_t byte) {
  if (byte < 0x80) return QChar(byte);
  if (byte >= 0xC0) return QChar(char16_t(0x0410 + (byte - 0xC0)));  // А..я
  return QChar(kHigh[byte - 0x80]);
}

QString cp1251Decode(const QByteArray& bytes) {
  QString s;
  s.reserve(bytes.size());
  for (char c : bytes) s += cp1251ToUnicode(static_cast<std::uint8_t>(c));
  return s;
}

std::optional<std::uint8_t> unicodeToCp1251(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return static_cast<std::uint8_t>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<std::uint8_t>(0xC0 + (u - 0x0410));
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == u && u != 0xFFFD) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

std::optional<QByteArray> cp1251Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const auto b = unicodeToCp1251(c);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}
