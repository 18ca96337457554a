#pragma once
// The 1 MHz scanner on Timer2, the priority watch ("HOME"), "*" and "V/M".
#include <cstdint>

class Rig;

class Scanner {
 public:
  explicit Scanner(Rig& rig) : r(rig) {}

  void ToolButton2Click();          // "SCAN"
  void TrackBar5Change(int position);  // speed
  void Timer2Timer();
  void ToolButton13Click();  // "HOME"
  void ToolButton15Click();  // "*"
  void ToolButton16Click();  // "V/M"

  static int intervalForPosition(int position);

 private:
  Rig& r;
};
