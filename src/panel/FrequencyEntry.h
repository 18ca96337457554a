#pragma once
// A frequency the operator types key by key, in megahertz: at most three
// digits before the point and six after it. As on a radio's keypad the point
// comes by itself when a fourth digit follows three, so "433050" reads as
// 433.050 MHz.
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

class FrequencyEntry {
 public:
  bool isActive() const { return !text_.isEmpty(); }
  // What has been typed, point included ("433.05").
  const QString& text() const { return text_; }
  // A digit or the point; false, and nothing changed, when it does not fit.
  bool type(QChar c);
  // Takes back the last character.
  void erase();
  void clear() { text_.clear(); }
  // The frequency typed, in hertz; nothing before the first digit.
  std::optional<std::uint64_t> hz() const;

  static constexpr int MaxWholeDigits = 3;
  static constexpr int MaxDecimals = 6;

 private:
  QString text_;
};
