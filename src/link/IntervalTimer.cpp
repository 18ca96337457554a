#include "link/IntervalTimer.h"

IntervalTimer::IntervalTimer(int intervalMs, bool running) {
  timer_.setInterval(intervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (tick_) tick_();
  });
  if (running) timer_.start();
}

void IntervalTimer::setRunning(bool on) {
  if (on == timer_.isActive()) return;
  if (on)
    timer_.start();
  else
    timer_.stop();
}

void IntervalTimer::setInterval(int ms) {
  if (ms == timer_.interval()) return;
  timer_.setInterval(ms);  // a running QTimer restarts with the new period
}
