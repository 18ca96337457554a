#pragma once
// A frequency as the display shows it: the hertz divided by 100, with a point
// after the third digit (433000000 -> "433.0000").
#include <QString>
#include <cstdint>

inline QString frequencyText(std::uint32_t hz) {
  QString s = QString::number(hz / 100);
  if (s.size() >= 3)
    s.insert(3, QLatin1Char('.'));
  else
    s += QLatin1Char('.');
  return s;
}
