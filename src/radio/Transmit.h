#pragma once
// Push-to-talk by button or space bar, and the transmit power.
#include <cstdint>

class Rig;

class Transmit {
 public:
  explicit Transmit(Rig& rig) : r(rig) {}

  void ToolButton17Click();  // "PTT"
  void FormKeyDown(int key);
  void FormKeyUp(int key);
  void StartTransmit();
  void TrackBar6Change(int position);  // power

  static std::uint8_t startLevelForPosition(int position);
  static std::uint8_t selectorLevelForPosition(int position);

 private:
  Rig& r;
};
