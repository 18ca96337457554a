#include "panel/OperatorActions.h"

#include <cstdlib>
#include <iterator>
#include <optional>

#include "link/EventGate.h"
#include "link/Prompter.h"
#include "panel/Colors.h"
#include "panel/PanelState.h"
#include "radio/Radio.h"

namespace {
constexpr int kSpaceKey = 0x20;  // Qt::Key_Space
const QString OutOfBandText = QStringLiteral("off band");
}  // namespace

OperatorActions::OperatorActions(Radio& radio, PanelState& state, EventGate& gate,
                                 Prompter& prompter)
    : radio_(radio), state_(state), gate_(gate), prompter_(prompter) {
  spaceReleased_.setSingleShot(true);
  spaceReleased_.setInterval(KeyRepeatGapMs);
  QObject::connect(&spaceReleased_, &QTimer::timeout,
                   [this] { enter([this] { radio_.unkeyTransmitter(); }); });
  entryMessage_.setSingleShot(true);
  entryMessage_.setInterval(EntryMessageMs);
  QObject::connect(&entryMessage_, &QTimer::timeout, [this] { showEntry(); });
}

void OperatorActions::enter(const std::function<void()>& handler) { gate_.enter(handler); }

ChannelTable& OperatorActions::channelTable() { return radio_.channelTable(); }

// ---- port selector, band choice, closing ----

void OperatorActions::chooseBand(bool uhf) { state_.uhfSelected.set(uhf); }

void OperatorActions::editPortText(const QString& text) {
  state_.portChoice.set(PortChoice{text, state_.portChoice().index});
}

void OperatorActions::suggestPort(const QString& name) {
  const QList<PortEntry>& entries = state_.portEntries();
  const int index = int(indexOfPort(entries, name));
  if (index >= 0) state_.portChoice.set(PortChoice{entries[index].caption, index});
}

void OperatorActions::setPortLister(PortLister lister) { portLister_ = std::move(lister); }

void OperatorActions::openPortList() {
  if (!portLister_) return;
  // The chosen entry is followed by the port it opens: an adapter plugged in
  // before it moves it down, and one pulled out takes its entry along.
  const PortChoice choice = state_.portChoice();
  const QList<PortEntry>& before = state_.portEntries();
  const QString chosen =
      choice.index >= 0 && choice.index < before.size() ? before[choice.index].name : QString();
  const QList<PortEntry> now = portLister_();
  state_.portEntries.set(now);
  const int index = chosen.isEmpty() ? -1 : int(indexOfPort(now, chosen));
  state_.portChoice.set(PortChoice{choice.text, index});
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
    if (index < 0 || index >= state_.portEntries().size())
      state_.portChoice.set(PortChoice{QString(), index});  // the port keeps its name
    else
      portName = state_.portEntries()[index].name;
    radio_.connectTo(uhf ? Band::uhf() : Band::vhf(), portName);
  });
}

void OperatorActions::closePort() { radioDoes(&Radio::closePort); }

void OperatorActions::closeMainWindow() { radioDoes(&Radio::releasePort); }

// ---- toolbar ----

void OperatorActions::reset() { radioDoes(&Radio::reset); }

void OperatorActions::enterCarrierSquelch() { radioDoes(&Radio::enterCarrierSquelch); }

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

void OperatorActions::toggleScanMode() {
  enter([this] { radio_.setScanMemories(!radio_.isScanningMemories()); });
}

void OperatorActions::stepDown() { radioDoes(&Radio::stepDown); }

void OperatorActions::stepUp() { radioDoes(&Radio::stepUp); }

void OperatorActions::toggleLamp() { radioDoes(&Radio::toggleLamp); }

void OperatorActions::toggleKeyLight() { radioDoes(&Radio::toggleKeyLight); }

void OperatorActions::togglePriorityWatch() { radioDoes(&Radio::togglePriorityWatch); }

void OperatorActions::toggleMemoryWindow() {
  state_.memoryWindowVisible.set(!state_.memoryWindowVisible());
}

void OperatorActions::setZoom(int percent) {
  int nearest = ZoomSteps[0];
  for (int step : ZoomSteps)
    if (std::abs(step - percent) < std::abs(nearest - percent)) nearest = step;
  state_.zoomPercent.set(nearest);
}

void OperatorActions::zoomIn() {
  for (int step : ZoomSteps)
    if (step > state_.zoomPercent()) return setZoom(step);
}

void OperatorActions::zoomOut() {
  for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
    if (*it < state_.zoomPercent()) return setZoom(*it);
}

void OperatorActions::toggleLogTimestamps() { state_.logTimestamps.set(!state_.logTimestamps()); }

void OperatorActions::saveTrafficLog(const QString& path) {
  enter([this, &path] { state_.trafficLog.saveTo(path); });
}

void OperatorActions::toggleActivityWindow() {
  state_.activityVisible.set(!state_.activityVisible());
}

void OperatorActions::closeActivityWindow() { state_.activityVisible.set(false); }

void OperatorActions::showActivityByHits(bool hits) { state_.activityByHits.set(hits); }

void OperatorActions::tuneToHeardChannel(std::uint32_t hz) { tuneVfoTo(hz); }

void OperatorActions::copyMemoryToVfo() { radioDoes(&Radio::copyMemoryToVfo); }

void OperatorActions::toggleVfoMemory() { radioDoes(&Radio::toggleVfoMemory); }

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

void OperatorActions::queryModel() { radioDoes(&Radio::queryModel); }

// ---- selectors ----

void OperatorActions::setSquelch(int position) { radioDoes(&Radio::setSquelch, position); }

void OperatorActions::setIfWidth(int position) { radioDoes(&Radio::setIfWidth, position); }

void OperatorActions::setStep(int position) { radioDoes(&Radio::setStep, position); }

void OperatorActions::setShift(int position) { radioDoes(&Radio::setShift, position); }

void OperatorActions::setScanSpeed(int position) { radioDoes(&Radio::setScanSpeed, position); }

void OperatorActions::setPower(int position) { radioDoes(&Radio::setPower, position); }

// ---- keyboard and wheel ----

void OperatorActions::keyPressed(int key, bool autoRepeat) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    typeIntoEntry(QChar(key));
    return;
  }
  switch (key) {
    case Qt::Key_Period:
    case Qt::Key_Comma:  // the point of many a keypad
      typeIntoEntry(QLatin1Char('.'));
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      tuneEntry();
      return;
    case Qt::Key_Escape:
      cancelEntry();
      return;
    case Qt::Key_Backspace:
      eraseFromEntry();
      return;
    default:
      break;
  }
  if (key != kSpaceKey) return;
  if (spaceReleased_.isActive()) {
    // The release just before was half of a repeat: the key is still held.
    spaceReleased_.stop();
    return;
  }
  if (autoRepeat) return;
  // The button's look is left to the radio's report.
  enter([this] { radio_.keyTransmitter(); });
}

void OperatorActions::keyReleased(int key, bool autoRepeat) {
  if (key != kSpaceKey || autoRepeat) return;
  spaceReleased_.start();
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

// ---- typing a frequency ----

void OperatorActions::showEntry() {
  entryMessage_.stop();
  state_.entryColor.set(Colors::yellow);
  // A cursor after what has been typed.
  state_.entryText.set(entry_.isActive() ? entry_.text() + QLatin1Char('_') : QString());
}

void OperatorActions::typeIntoEntry(QChar c) {
  // Nothing to tune before a port is open.
  if (!radio_.isConnected()) return;
  entry_.type(c);
  showEntry();
}

void OperatorActions::eraseFromEntry() {
  if (!entry_.isActive()) return;
  entry_.erase();
  showEntry();
}

void OperatorActions::cancelEntry() {
  entry_.clear();
  showEntry();
}

void OperatorActions::tuneEntry() {
  if (!entry_.isActive()) return;
  const std::optional<std::uint64_t> hz = entry_.hz();
  entry_.clear();
  showEntry();
  tuneVfoTo(hz);
}

void OperatorActions::tuneVfoTo(std::optional<std::uint64_t> hz) {
  enter([this, hz] {
    if (!hz || !radio_.tuneTypedFrequency(*hz)) {
      state_.entryColor.set(Colors::red);
      state_.entryText.set(OutOfBandText);
      entryMessage_.start();
      return;
    }
    // The scanner stopped for the new frequency, and "SCAN" says so.
    state_.scanPressed.set(radio_.isScanning());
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

void OperatorActions::addChannel() { radioDoes(&Radio::addChannel); }

void OperatorActions::deleteChannel() { radioDoes(&Radio::deleteChannel); }

void OperatorActions::recallChannel() { radioDoes(&Radio::recallChannel); }

void OperatorActions::selectChannel(int row) {
  enter([this, row] { radio_.channelTable().setCurrent(row); });
}

void OperatorActions::importChannels(const QString& path,
                                     const std::function<bool(int)>& progress) {
  enter([&] {
    const ChannelImport import = radio_.importChannels(path, progress);
    if (import.cancelled) return;
    const QString summary = importSummary(import, SummaryLines);
    if (import.added > 0 && import.read.skipped.empty())
      prompter_.information(QStringLiteral("Import"), summary);
    else
      prompter_.warning(QStringLiteral("Import"), summary);
  });
}

void OperatorActions::exportChannels(const QString& path) {
  enter([&] {
    const ChannelExport exported = radio_.exportChannels(path);
    const QString summary = exportSummary(exported, SummaryLines);
    if (exported.leftOut.isEmpty())
      prompter_.information(QStringLiteral("Export"), summary);
    else
      prompter_.warning(QStringLiteral("Export"), summary);
  });
}

void OperatorActions::setChannelSkipped(int row, bool skip) {
  enter([this, row, skip] { radio_.channelTable().setSkipped(row, skip); });
}

void OperatorActions::deleteRowAfterAsking() {
  enter([this] {
    ChannelTable& table = radio_.channelTable();
    if (table.isEmpty() && !table.hasPending()) return;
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
