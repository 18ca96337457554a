#pragma once
// A window timer with the behaviour the handlers rely on: enabling a running
// timer does not restart its period; setting a different interval restarts it,
// the same interval does nothing.
#include <QTimer>
#include <functional>

class WindowTimer {
 public:
  WindowTimer(int intervalMs, bool enabled);
  bool Enabled() const { return timer_.isActive(); }
  void setEnabled(bool on);
  int Interval() const { return timer_.interval(); }
  void setInterval(int ms);
  // The handler run at every expiry (through the core's event wrapper).
  void onTimer(std::function<void()> f) { handler_ = std::move(f); }

 private:
  QTimer timer_;
  std::function<void()> handler_;
};
