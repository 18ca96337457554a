#pragma once
// Every event enters the program through one gate, one at a time, on the main
// thread: operator actions, network commands, timer ticks and serial events.
// The application's gate is its error boundary: a PlatformError thrown by the
// handler ends the handler at the failing step and is reported, and the
// program goes on with the next event.
#include <functional>

class EventGate {
 public:
  virtual ~EventGate() = default;
  virtual void enter(const std::function<void()>& handler) = 0;
  // Whether a handler is running now: an event that may wait (a network
  // command) waits until it has returned, rather than run inside its nested
  // loop (a modal box, the model handshake's wait).
  virtual bool isHandling() const = 0;
};
