#pragma once
// Reads text as a signed 64-bit integer: leading blanks, one sign, decimal
// digits or hexadecimal after "$", "x", "X", "0x" or "0X". value holds what
// was read up to where the parse stopped, even when it failed.
#include <QString>
#include <cstdint>

struct IntegerParse {
  bool ok;
  std::int64_t value;
};

IntegerParse parseInteger(const QString& text);
