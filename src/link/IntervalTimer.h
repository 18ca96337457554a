#pragma once
// A repeating timer with the behaviour the radio's timing relies on: starting
// a running timer does not restart its period; setting a different interval
// restarts it, the same interval does nothing. Its owner runs the tick through
// the EventGate.
#include <QTimer>
#include <functional>

class IntervalTimer {
 public:
  IntervalTimer(int intervalMs, bool running);
  bool isRunning() const { return timer_.isActive(); }
  void setRunning(bool on);
  int interval() const { return timer_.interval(); }
  void setInterval(int ms);
  // What runs at every expiry.
  void onTick(std::function<void()> f) { tick_ = std::move(f); }

 private:
  QTimer timer_;
  std::function<void()> tick_;
};
