#pragma once
// The frame transmitter: every frame leaves through SendFrame, which keys DTR
// before the write; the receiver lets DTR drop after the next chunk. Also the
// CTS (bus busy) handler with the deferred power frame, and the MODEL
// handshake.
#include <cstdint>

#include "link/Messages.h"

class Rig;

class Transmitter {
 public:
  explicit Transmitter(Rig& rig) : r(rig) {}

  void SendFrame(const std::uint8_t* buffer, int count);
  template <std::size_t N>
  void SendFrame(const std::array<std::uint8_t, N>& frame) {
    SendFrame(frame.data(), static_cast<int>(N));
  }
  // Builds the power frame 00 01 level 56 and sends it; levels above 63 send
  // nothing.
  void SendPowerLevel(std::uint8_t level);
  // Run by the receiver right after it has read a chunk.
  void DtrFollowUp();
  void ComPort1CTSChange(bool on);
  // The MODEL button: query, wait for 'P', follow-up.
  void Button3Click();
  // True when the answer came, false on time-out. Runs a nested event loop.
  bool WaitForAnswer();
  void Timer1Timer();

 private:
  Rig& r;
};
