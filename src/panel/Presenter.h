#pragma once
// Turns what the radio reports into what the operator sees: display text and
// colour, lamps, titles, the toolbar's looks and the enabled controls.
#include <QObject>

#include "panel/Colors.h"
#include "radio/RadioMode.h"

class PanelState;
class Radio;

class Presenter : public QObject {
  Q_OBJECT

 public:
  Presenter(Radio& radio, PanelState& state);

  // The colour of the display's lit dots in each mode: lime for the VFO, aqua
  // for a memory channel, fuchsia while transmitting, black before anything
  // was shown.
  static Rgb displayColor(RadioMode mode);

 private:
  void showConnected();
  void showUnconnected();
  void showSignal(bool present);
  void showTransmit(bool on);
  void showTuned();
  void showSettings();
  void scanningChanged(bool running);
  QString rxText() const;
  QString txText() const;

  Radio& radio_;
  PanelState& state_;
};
