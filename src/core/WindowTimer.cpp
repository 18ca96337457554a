#include "core/WindowTimer.h"

WindowTimer::WindowTimer(int intervalMs, bool enabled) {
  timer_.setInterval(intervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (handler_) handler_();
  });
  if (enabled) timer_.start();
}

void WindowTimer::setEnabled(bool on) {
  if (on == timer_.isActive()) return;
  if (on)
    timer_.start();
  else
    timer_.stop();
}

void WindowTimer::setInterval(int ms) {
  if (ms == timer_.interval()) return;
  timer_.setInterval(ms);  // a running QTimer restarts with the new period
}
