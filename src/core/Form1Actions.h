#pragma once
// The main window's own small handlers: the log pane, the start-up banner and
// the about window.
#include <QString>
#include <array>

class Rig;

class Form1Actions {
 public:
  explicit Form1Actions(Rig& rig) : r(rig) {}

  void ToolButton1Click();  // "Term"
  void Timer3Timer();       // banner step
  void ToolButton6Click();  // "?"
  void BitBtn1Click();      // "OK" of the about window
  // The about window went away by the window system (not by "OK").
  void Form2Closed();

  static const std::array<QString, 5>& bannerTexts();

 private:
  Rig& r;
};
