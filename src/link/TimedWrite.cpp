#include "link/TimedWrite.h"

#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>

#include "link/ComPort.h"
#include "link/PlatformError.h"
#include "link/WakeSignal.h"

namespace {

using Clock = WriteCalls::Clock;
using std::chrono::milliseconds;

PlatformError writeFailed(int code) {
  return PlatformError(portErrorText("WriteFile function failed", code));
}

// tcdrain() has no time-out of its own and blocks for good on a stuck line,
// so it runs on a helper thread that is interrupted when the time is up.
int systemDrain(int fd, Clock::duration limit) {
  struct State {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int error = 0;
  };
  auto state = std::make_shared<State>();
  driverWakeSignal();
  std::thread helper([state, fd] {
    const int result = ::tcdrain(fd);
    // EINTR means we were told to give up: the time-out, not a failure.
    const int error = result == -1 && errno != EINTR ? errno : 0;
    {
      std::lock_guard lock(state->mutex);
      state->done = true;
      state->error = error;
    }
    state->finished.notify_all();
  });
  std::unique_lock lock(state->mutex);
  if (!state->finished.wait_for(lock, limit, [&] { return state->done; })) {
    // Keep nudging: the signal may land just before the thread enters the call.
    for (int i = 0; i < 100 && !state->done; ++i) {
      pthread_kill(helper.native_handle(), driverWakeSignal());
      state->finished.wait_for(lock, milliseconds(2), [&] { return state->done; });
    }
  }
  const bool done = state->done;
  const int error = state->error;
  lock.unlock();
  if (done)
    helper.join();
  else
    helper.detach();  // the driver ignores signals; the state outlives us
  return error;
}

}  // namespace

const WriteCalls& WriteCalls::system() {
  static const WriteCalls calls{
      [](int fd, const std::uint8_t* data, std::size_t size) { return ::write(fd, data, size); },
      [](int fd, int timeoutMs) {
        pollfd ready{fd, POLLOUT, 0};
        return ::poll(&ready, 1, timeoutMs);
      },
      systemDrain,
      [] { return Clock::now(); },
  };
  return calls;
}

milliseconds writeTimeout(int count) { return milliseconds(1000 + 100 * count); }

void writeWithin(int fd, const std::uint8_t* data, int count, const WriteCalls& calls) {
  if (count <= 0) return;
  const auto deadline = calls.now() + writeTimeout(count);

  int sent = 0;
  while (sent < count) {
    const ssize_t n = calls.write(fd, data + sent, static_cast<std::size_t>(count - sent));
    if (n > 0) {
      sent += static_cast<int>(n);
      continue;
    }
    if (n == -1 && errno == EINTR) continue;
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - calls.now()).count();
      if (left <= 0) return;  // the write time-out passed: not an error
      if (calls.waitWritable(fd, static_cast<int>(left)) == -1 && errno != EINTR)
        throw writeFailed(errno);
      continue;
    }
    throw writeFailed(errno);
  }

  const auto left = deadline - calls.now();
  if (left <= Clock::duration::zero()) return;
  if (const int error = calls.drain(fd, left)) throw writeFailed(error);
}
