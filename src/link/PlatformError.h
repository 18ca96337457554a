#pragma once
// The one error type of the program: a platform operation (serial port,
// channel table) that fails throws it with the text the operator should see.
// Only the error boundary behind the EventGate catches it.
#include <QString>
#include <stdexcept>

class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const QString& text)
      : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};
