#pragma once
// A port in front of another (the simulated radio) whose writes take as long
// as the bytes take on a 9600-baud 8N1 line: ten bits a byte, 1.04 ms. The
// serial backend's timed write returns only once the driver has put the bytes
// on the wire; the simulated radio's write returns at once. Between the two,
// a benchmark on the simulated radio would time the link's pauses and nothing
// of the line.
//
// The write goes through the same timed write as on a device (writeWithin),
// with this port as its driver: the bytes are handed to the far end as the
// first of them leaves, and the drain waits until the last has crossed. The
// far end thus sees them when a real line would deliver them (the simulated
// radio times its echo and answers from the moment of its write; holding the
// bytes back for their line time first would count that time twice).
//
// Everything else passes through unchanged, the far end's events included.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "link/ComPort.h"
#include "link/TimedWrite.h"

class PacedPort : public ComPort {
 public:
  using Clock = WriteCalls::Clock;
  // One start bit, eight data bits, one stop bit at 9600 baud.
  static constexpr std::chrono::nanoseconds ByteTime{10 * 1000000000LL / 9600};

  explicit PacedPort(ComPort& farEnd) : farEnd_(farEnd) {
    ComPort::setPortName(farEnd_.portName());
    farEnd_.onBytesReceived = [this](int count) { announceBytes(count); };
    farEnd_.onCtsChanged = [this](bool on) { announceCts(on); };
    farEnd_.onLost = [this](const QString& text) { announceLost(text); };

    driver_.write = [this](int, const std::uint8_t* data, std::size_t size) -> ssize_t {
      const Clock::time_point leaves = std::max(Clock::now(), onWire_);
      farEnd_.write(data, static_cast<int>(size));
      onWire_ = leaves + ByteTime * static_cast<long long>(size);
      bytes_ += static_cast<long long>(size);
      return static_cast<ssize_t>(size);
    };
    driver_.waitWritable = [](int, int) { return 1; };  // the driver always takes the bytes
    driver_.drain = [this](int, Clock::duration limit) {
      std::this_thread::sleep_until(std::min(onWire_, Clock::now() + limit));
      return 0;
    };
    driver_.now = [] { return Clock::now(); };
  }
  ~PacedPort() override {
    farEnd_.onBytesReceived = nullptr;
    farEnd_.onCtsChanged = nullptr;
    farEnd_.onLost = nullptr;
  }
  PacedPort(const PacedPort&) = delete;
  PacedPort& operator=(const PacedPort&) = delete;

  void open() override { farEnd_.open(); }
  void close() override { farEnd_.close(); }
  bool isOpen() const override { return farEnd_.isOpen(); }
  void setPortName(const QString& name) override {
    ComPort::setPortName(name);
    farEnd_.setPortName(name);
  }

  void write(const std::uint8_t* data, int count) override {
    if (count <= 0) return;
    ++writes_;
    writeWithin(-1, data, count, driver_);
  }
  int read(std::uint8_t* data, int count) override { return farEnd_.read(data, count); }
  void setDtr(bool on) override { farEnd_.setDtr(on); }
  void setRts(bool on) override { farEnd_.setRts(on); }

  // What has been written so far.
  long long writes() const { return writes_; }
  long long bytes() const { return bytes_; }
  // When the last byte written so far is (or was) on the wire.
  Clock::time_point onWire() const { return onWire_; }

 private:
  ComPort& farEnd_;
  WriteCalls driver_;
  Clock::time_point onWire_{};
  long long writes_ = 0;
  long long bytes_ = 0;
};
