#pragma once
// Squelch, IF bandwidth, reset, carrier-squelch mode and the panel lights.
class Rig;

class PanelCommands {
 public:
  explicit PanelCommands(Rig& rig) : r(rig) {}

  void TrackBar1Change(int position);  // squelch
  void TrackBar2Change(int position);  // IF width
  void ToolButton3Click();             // "RST"
  void ToolButton7Click();             // "CSQ", then the retune
  void ToolButton9Click();             // "LAMP"
  void ToolButton10Click();            // "KEY"

 private:
  Rig& r;
};
