#pragma once
// The program's one error boundary: every event enters through it, and a
// PlatformError that ends a handler is shown in the general error box, with
// the application's title as its caption. The program then goes on.
#include <QString>
#include <functional>

#include "link/EventGate.h"

class Prompter;

class ErrorBoundary : public EventGate {
 public:
  ErrorBoundary(Prompter& prompter, std::function<QString()> caption);
  void enter(const std::function<void()>& handler) override;
  bool isHandling() const override { return depth_ > 0; }

 private:
  int depth_ = 0;
  Prompter& prompter_;
  std::function<QString()> caption_;
};
