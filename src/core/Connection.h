#pragma once
// Connecting to the radio (port choice with the band) and "close"; closing the
// main window; losing the device while connected.
#include <QString>
#include <optional>

class Rig;

class Connection {
 public:
  explicit Connection(Rig& rig) : r(rig) {}

  void ComboBox1Change();  // the connect procedure
  void Button1Click();     // the close procedure
  void FormClose();        // the main window closes: release the port
  // The serial layer reports the device gone; the port is closed already.
  void portLost(const QString& text);

 private:
  // The window of the close procedure: selector enabled and empty, band
  // choice shown, "   comm   ", radio controls disabled, scanner stopped.
  void showUnconnected();
  Rig& r;
};
