#pragma once
// The receiver: reads each chunk from the line, lets the transmitter drop DTR,
// recognises the radio's status frames and writes the traffic log.
#include <QString>
#include <cstdint>

class Rig;

class Receiver {
 public:
  explicit Receiver(Rig& rig) : r(rig) {}

  void ComPort1RxChar(int count);
  // True when the stored frame of n bytes begins at the first place in the
  // first n bytes of the chunk that holds its first byte, and lies wholly in
  // the chunk.
  bool FindPattern(const std::uint8_t* frame, int n, int count) const;
  // The byte's two upper-case hex digits and a blank.
  static QString ByteToHex(std::uint8_t byte);
  // The traffic log line of a chunk; also leaves LastRxChar as the chunk's
  // last byte ('.' below 20 hex).
  QString logLine(const std::uint8_t* chunk, int count);

 private:
  void handleChunk(int count);
  Rig& r;
};
