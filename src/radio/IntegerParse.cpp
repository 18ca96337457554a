#include <cstdint>
#include <limits>

#include "radio/IntegerParse.h"

// The conversion a stored frequency goes through on recall. It reads as far as
// it can and reports what it had when it stopped, so a caller that stores the
// value before looking at the outcome sees the partial number ("433.5" -> 433).
IntegerParse parseInteger(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;

  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }

  unsigned base = 10;
  if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }

  // The magnitude may reach 2^63 only when it is negated.
  const std::uint64_t limit =
      std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  bool overflow = false;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    unsigned digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      break;
    if (magnitude > (limit - digit) / base) {
      overflow = true;
      break;
    }
    magnitude = magnitude * base + digit;
    anyDigit = true;
  }

  const std::int64_t value =
      negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
  return IntegerParse{anyDigit && !overflow && i == n, value};
}
