#include "panel/OperatorActions.h"

#include <optional>

#include "link/EventGate.h"
#include "link/Prompter.h"
#include "panel/PanelState.h"
#include "radio/Radio.h"

namespace {
constexpr int kSpaceKey = 0x20;  // Qt::Key_Space
}  // namespace

OperatorActions::OperatorActions(Radio& radio, PanelState& state, EventGate& gate,
                                 Prompter& prompter)
    : radio_(radio), state_(state), gate_(gate), prompter_(prompter) {}

void OperatorActions::enter(const std::function<void()>& handler) { gate_.enter(handler); }

ChannelTable& OperatorActions::channelTable() { return radio_.channelTable(); }

// ---- port selector, band choice, closing ----

void OperatorActions::chooseBand(bool uhf) { state_.uhfSelected.set(uhf); }

void OperatorActions::editPortText(const QString& text) {
  state_.portChoice.set(PortChoice{text, state_.portChoice().index});
}

void OperatorActions::choosePort(const QString& text, int index) {
  state_.portChoice.set(PortChoice{text, index});
  enter([this, index] {
    // The band is read afresh on every attempt; the title grows every time,
    // failed attempts included.
    const bool uhf = state_.uhfSelected();
    state_.windowTitle.set(state_.windowTitle() + (uhf ? QStringLiteral(" UHF 403-470 MHz")
                                                       : QStringLiteral(" VHF 136-178 MHz")));
    state_.bandChoiceVisible.set(false);
    std::optional<QString> portName;
    if (index < 0 || index >= state_.portNames.size())
      state_.portChoice.set(PortChoice{QString(), index});  // the port keeps its name
    else
      portName = state_.portNames[index];
    radio_.connectTo(uhf ? Band::uhf() : Band::vhf(), portName);
  });
}

void OperatorActions::closePort() {
  enter([this] { radio_.closePort(); });
}

void OperatorActions::closeMainWindow() {
  enter([this] { radio_.releasePort(); });
}

// ---- toolbar ----

void OperatorActions::reset() {
  enter([this] { radio_.reset(); });
}

void OperatorActions::enterCarrierSquelch() {
  enter([this] { radio_.enterCarrierSquelch(); });
}

void OperatorActions::toggleLog() { state_.logShown.set(!state_.logShown()); }

void OperatorActions::toggleScan() {
  enter([this] {
    radio_.toggleScan();
    // Only "SCAN" presses the button; a recall that stops the scanner leaves
    // it pressed.
    state_.scanPressed.set(radio_.isScanning());
    state_.step.enabled.set(!radio_.isScanning());
  });
}

void OperatorActions::stepDown() {
  enter([this] { radio_.stepDown(); });
}

void OperatorActions::stepUp() {
  enter([this] { radio_.stepUp(); });
}

void OperatorActions::toggleLamp() {
  enter([this] { radio_.toggleLamp(); });
}

void OperatorActions::toggleKeyLight() {
  enter([this] { radio_.toggleKeyLight(); });
}

void OperatorActions::togglePriorityWatch() {
  enter([this] { radio_.togglePriorityWatch(); });
}

void OperatorActions::toggleMemoryWindow() {
  state_.memoryWindowVisible.set(!state_.memoryWindowVisible());
}

void OperatorActions::copyMemoryToVfo() {
  enter([this] { radio_.copyMemoryToVfo(); });
}

void OperatorActions::toggleVfoMemory() {
  enter([this] { radio_.toggleVfoMemory(); });
}

void OperatorActions::togglePtt() {
  enter([this] {
    // The button follows the click at once, before anything is sent; the
    // radio's reports move it afterwards.
    state_.pttPressed.set(!radio_.isPttOn());
    radio_.togglePtt();
  });
}

void OperatorActions::showAbout() {
  state_.mainWindowEnabled.set(false);
  state_.aboutVisible.set(true);
}

void OperatorActions::queryModel() {
  enter([this] { radio_.queryModel(); });
}

// ---- selectors ----

void OperatorActions::setSquelch(int position) {
  enter([this, position] { radio_.setSquelch(position); });
}

void OperatorActions::setIfWidth(int position) {
  enter([this, position] { radio_.setIfWidth(position); });
}

void OperatorActions::setStep(int position) {
  enter([this, position] { radio_.setStep(position); });
}

void OperatorActions::setShift(int position) {
  enter([this, position] { radio_.setShift(position); });
}

void OperatorActions::setScanSpeed(int position) {
  enter([this, position] { radio_.setScanSpeed(position); });
}

void OperatorActions::setPower(int position) {
  enter([this, position] { radio_.setPower(position); });
}

// ---- keyboard and wheel ----

void OperatorActions::keyPressed(int key) {
  if (key != kSpaceKey) return;
  // The button's look is left to the radio's report.
  enter([this] { radio_.keyTransmitter(); });
}

void OperatorActions::keyReleased(int key) {
  if (key != kSpaceKey) return;
  enter([this] { radio_.unkeyTransmitter(); });
}

void OperatorActions::wheelUp() {
  enter([this] {
    state_.focusMainWindow();
    radio_.stepUpIfFree();
  });
}

void OperatorActions::wheelDown() {
  enter([this] {
    state_.focusMainWindow();
    radio_.stepDownIfFree();
  });
}

// ---- about window ----

void OperatorActions::closeAbout() {
  state_.aboutVisible.set(false);
  state_.mainWindowEnabled.set(true);
  state_.focusSignalLamp();
}

void OperatorActions::aboutClosedBySystem() {
  // The main window is disabled while the about window is up: whichever way
  // it goes, the main window must take input again.
  if (!state_.aboutVisible()) return;
  state_.aboutVisible.set(false);
  state_.mainWindowEnabled.set(true);
}

// ---- memory window ----

void OperatorActions::hideMemoryWindow() { state_.memoryWindowVisible.set(false); }

void OperatorActions::addChannel() {
  enter([this] { radio_.addChannel(); });
}

void OperatorActions::deleteChannel() {
  enter([this] { radio_.deleteChannel(); });
}

void OperatorActions::recallChannel() {
  enter([this] { radio_.recallChannel(); });
}

void OperatorActions::selectChannel(int row) {
  enter([this, row] { radio_.channelTable().setCurrent(row); });
}

void OperatorActions::deleteRowAfterAsking() {
  enter([this] {
    ChannelTable& table = radio_.channelTable();
    if (table.count() == 0 && !table.hasPending()) return;
    if (prompter_.confirm(QStringLiteral("Confirm"), QStringLiteral("Delete record?")))
      table.deleteCurrent();
  });
}

void OperatorActions::moveDownPastLastRow() {
  enter([this] {
    ChannelTable& table = radio_.channelTable();
    if (table.hasPending() && !table.pendingChanged()) return;
    table.append();
  });
}

void OperatorActions::leaveNewRow() {
  if (!radio_.channelTable().hasPending()) return;
  enter([this] { radio_.channelTable().leavePending(); });
}

void OperatorActions::editChannel(const std::function<void()>& edit) { enter(edit); }
