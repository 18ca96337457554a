#include "panel/Presenter.h"

#include <span>

#include "panel/FrequencyText.h"
#include "panel/PanelState.h"
#include "protocol/TrafficLogLine.h"
#include "radio/Radio.h"

namespace {
// The toolbar and the four selectors that talk to the radio.
void setRadioControlsEnabled(PanelState& s, bool on) {
  s.toolbarEnabled.set(on);
  for (SelectorState* selector : {&s.squelch, &s.ifWidth, &s.shift, &s.power})
    selector->enabled.set(on);
}
}  // namespace

Presenter::Presenter(Radio& radio, PanelState& state) : radio_(radio), state_(state) {
  connect(&radio, &Radio::connected, this, &Presenter::showConnected);
  connect(&radio, &Radio::disconnected, this, &Presenter::showUnconnected);
  connect(&radio, &Radio::busyChanged, this, [this](bool busy) { state_.busyLamp.set(busy); });
  connect(&radio, &Radio::signalChanged, this, &Presenter::showSignal);
  connect(&radio, &Radio::pttReported, this, &Presenter::showTransmit);
  connect(&radio, &Radio::tuneAcknowledged, this, &Presenter::showTuned);
  connect(&radio, &Radio::csqRequested, this, [this] { state_.displayText.set(GoCsqText); });
  connect(&radio, &Radio::modeChanged, this,
          [this](RadioMode mode) { state_.displayColor.set(displayColor(mode)); });
  connect(&radio, &Radio::settingsChanged, this, &Presenter::showSettings);
  connect(&radio, &Radio::scanningChanged, this, &Presenter::scanningChanged);
  // Unlike a recall, which leaves "SCAN" pressed, a memory scan that ran out
  // of channels is over.
  connect(&radio, &Radio::memoryScanRanOut, this, [this] { state_.scanPressed.set(false); });
  connect(&radio, &Radio::priorityWatchChanged, this,
          [this](bool on) { state_.priorityPressed.set(on); });
  connect(&radio, &Radio::memoryRecalled, this, [this] {
    state_.copyToVfoEnabled.set(true);
    state_.vfoMemoryEnabled.set(true);
  });
  // "HOME" has nothing to watch in a table just created, until a channel is
  // added.
  connect(&radio, &Radio::channelTableCreated, this, [this] { state_.priorityEnabled.set(false); });
  connect(&radio, &Radio::channelTableChosen, this,
          [this](const QString& filePath) { state_.memoryWindowTitle.set(filePath); });
  connect(&radio, &Radio::channelAdded, this, [this] { state_.priorityEnabled.set(true); });
  connect(&radio, &Radio::bytesReceived, this, [this](const QByteArray& chunk) {
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(chunk.constData()),
        static_cast<std::size_t>(chunk.size()));
    state_.trafficLog.append(trafficLogLine(bytes));
  });
  showSettings();
}

Rgb Presenter::displayColor(RadioMode mode) {
  switch (mode) {
    case RadioMode::Vfo:
      return Colors::lime;
    case RadioMode::Memory:
      return Colors::aqua;
    case RadioMode::Transmit:
      return Colors::fuchsia;
    case RadioMode::None:
      break;
  }
  return Colors::black;
}

// Before the first tuning there is no frequency to show: the texts are empty.
QString Presenter::rxText() const {
  return radio_.hasTuned() ? frequencyText(radio_.tunedRxHz()) : QString();
}

QString Presenter::txText() const {
  return radio_.hasTuned() ? frequencyText(radio_.tunedTxHz()) : QString();
}

void Presenter::showConnected() {
  state_.closeVisible.set(true);
  state_.displayText.set(GoCsqText);
  setRadioControlsEnabled(state_, true);
  state_.portSelectorEnabled.set(false);
  // After a connection the space bar reaches the window, however the port
  // was chosen (the selector that held the focus is disabled now).
  state_.focusMainWindow();
}

void Presenter::showUnconnected() {
  state_.closeVisible.set(false);
  state_.portSelectorEnabled.set(true);
  state_.bandChoiceVisible.set(true);
  state_.displayText.set(UnconnectedText);
  state_.portChoice.set(PortChoice{});
  setRadioControlsEnabled(state_, false);
  state_.scanPressed.set(false);
  state_.step.enabled.set(true);
  // Nothing the closed line reported stays on show.
  state_.signalLamp.set(false);
  state_.transmitLamp.set(false);
  state_.pttPressed.set(false);
  if (!state_.programName.isEmpty()) state_.applicationTitle.set(state_.programName);
}

void Presenter::showSignal(bool present) {
  state_.signalLamp.set(present);
  state_.applicationTitle.set(
      rxText() + (present ? QStringLiteral(" RX signal") : QStringLiteral(" no signal")));
}

void Presenter::showTransmit(bool on) {
  state_.pttPressed.set(on);
  state_.transmitLamp.set(on);
  if (on) {
    state_.displayText.set(txText());
    state_.applicationTitle.set(QStringLiteral("TX ") + txText());
  } else {
    state_.displayText.set(rxText());
    state_.applicationTitle.set(rxText() + QStringLiteral(" no signal"));
  }
}

void Presenter::showTuned() {
  state_.displayText.set(rxText());
  state_.applicationTitle.set(rxText() + QStringLiteral(" no signal"));
}

void Presenter::showSettings() {
  const RadioSettings& s = radio_.settings();
  state_.squelch.position.set(s.squelch);
  state_.ifWidth.position.set(s.ifWidth);
  state_.step.position.set(s.step);
  state_.shift.position.set(s.shift);
  state_.scanSpeed.position.set(s.scanSpeed);
  state_.power.position.set(s.power);
  state_.scanMemories.set(s.scanMemories);
}

void Presenter::scanningChanged(bool running) {
  // The scanner stopping for whatever reason (the operator, a recall, the
  // port going) frees the step selector. Its starting is the operator's
  // "SCAN", whose look the action sets; the priority watch restarting it
  // after a recall leaves the selector free.
  if (!running) state_.step.enabled.set(true);
}
