#pragma once
// The ports the desktop program can open: the serial devices of the machine
// and the simulated radio ("SIM"), behind one port that opens whichever the
// chosen name means.
#include <QList>

#include "link/PortEntry.h"
#include "link/RoutedComPort.h"
#include "link/SerialComPort.h"
#include "panel/Observable.h"
#include "sim/SimulatedRadio.h"

class PortSet {
 public:
  PortSet();
  PortSet(const PortSet&) = delete;
  PortSet& operator=(const PortSet&) = delete;

  ComPort& port() { return routed_; }
  SimulatedRadio& simulator() { return simulator_; }

  // "COM1".."COM12", the USB adapters present, then "SIM": the port
  // selector's entries as the machine has them now.
  static QList<PortEntry> availablePorts();
  // "COM1".."COM12", "SIM", or the path of a file that exists.
  static bool isPortName(const QString& name);
  // The simulated radio numbers its channels in the band the operator
  // chooses, as a real radio is programmed for one band.
  void followBandChoice(Observable<bool>& uhfSelected);

 private:
  SerialComPort serial_;
  SimulatedRadio simulator_;
  RoutedComPort routed_{serial_, simulator_};
};
