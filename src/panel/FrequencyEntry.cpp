#include "panel/FrequencyEntry.h"

bool FrequencyEntry::type(QChar c) {
  const qsizetype point = text_.indexOf(QLatin1Char('.'));
  if (c == QLatin1Char('.')) {
    if (point >= 0) return point == text_.size() - 1;  // the point given twice
    text_ += c;
    return true;
  }
  if (!c.isDigit() || c.unicode() > '9') return false;
  if (point < 0) {
    if (text_.size() == MaxWholeDigits) text_ += QLatin1Char('.');
  } else if (text_.size() - point - 1 == MaxDecimals) {
    return false;
  }
  text_ += c;
  return true;
}

void FrequencyEntry::erase() { text_.chop(1); }

std::optional<std::uint64_t> FrequencyEntry::hz() const {
  const qsizetype point = text_.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? text_ : text_.left(point);
  QString decimals = point < 0 ? QString() : text_.mid(point + 1);
  if (whole.isEmpty() && decimals.isEmpty()) return std::nullopt;
  decimals = decimals.leftJustified(MaxDecimals, QLatin1Char('0'));
  return whole.toULongLong() * 1000000 + decimals.toULongLong();
}
