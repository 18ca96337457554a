#pragma once
// A write to a serial device that gives up after its time-out, as the radio
// interface's port is set up: 1000 ms plus 100 ms per byte. Running out of
// time is not an error: the bytes that did not fit are dropped, the caller
// goes on. A failing driver call throws PlatformError("WriteFile function
// failed (win error code: errno)").
//
// The bytes are handed to the driver and then waited for until they are on
// the wire, so that a DTR drop right after the write never cuts a frame short.
//
// The driver calls are a seam: the device backend uses the system's, tests
// put in a line that never drains and a clock of their own.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

struct WriteCalls {
  using Clock = std::chrono::steady_clock;
  // write(2): bytes taken, or -1 with errno set.
  std::function<ssize_t(int fd, const std::uint8_t* data, std::size_t size)> write;
  // Waits at most timeoutMs until the device takes bytes again: > 0 ready,
  // 0 time up, -1 with errno set.
  std::function<int(int fd, int timeoutMs)> waitWritable;
  // Waits at most `limit` until the driver has put every byte on the wire:
  // 0, or the errno of a drain that failed (running out of time is not one).
  std::function<int(int fd, Clock::duration limit)> drain;
  std::function<Clock::time_point()> now;

  static const WriteCalls& system();
};

// The time-out of a write of `count` bytes.
std::chrono::milliseconds writeTimeout(int count);

void writeWithin(int fd, const std::uint8_t* data, int count,
                 const WriteCalls& calls = WriteCalls::system());
