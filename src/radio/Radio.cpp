#include "radio/Radio.h"

#include <algorithm>
#include <array>
#include <climits>

#include "link/BusLink.h"
#include "link/ComPort.h"
#include "link/EventGate.h"
#include "link/PlatformError.h"
#include "link/Prompter.h"
#include "protocol/Checksum.h"
#include "protocol/FrameBuilders.h"
#include "protocol/StatusDecoder.h"
#include "radio/IntegerParse.h"

namespace {

constexpr std::array<std::uint32_t, 6> kStepHz = {10000000, 1000000, 500000, 25000, 12500, 6250};
constexpr std::array<std::int32_t, 4> kShiftHz = {-10000000, -7600000, -600000, 0};
constexpr std::array<int, 4> kScanIntervalMs = {100, 250, 500, 1000};
constexpr std::array<std::uint8_t, 4> kKeyingPower = {10, 30, 50, 63};
constexpr std::array<std::uint8_t, 4> kSelectedPower = {1, 30, 50, 63};

// A new connection steps by 25 kHz, whatever the step selector shows.
constexpr std::uint32_t kConnectStepHz = 25000;
// Tuning at or above the band's top backs off a whole megahertz.
constexpr std::uint32_t kUpperBackOffHz = 1000000;
constexpr std::uint32_t kScanWindowHz = 1000000;
// The scanner never steps by more than 25 kHz ("25" is step index 3).
constexpr std::uint32_t kMaxScanStepHz = 25000;
constexpr int kScanStepIndex = 3;
// After a signal has gone the scanner waits a second before it steps on.
constexpr int kHoldMs = 1000;
const QString NoChannelToScanText =
    QStringLiteral("No memory channel to scan: none in the band that is not marked SKIP");

template <class T, std::size_t N>
T entry(const std::array<T, N>& table, int index) {
  if (index < 0) index = 0;
  if (index >= static_cast<int>(N)) index = static_cast<int>(N) - 1;
  return table[static_cast<std::size_t>(index)];
}

// The text of a field of the current channel, or the conversion error of a
// blank field or an empty table.
QString fieldText(const ChannelTable& table, ChannelTable::Field field) {
  const auto text = table.field(field);
  if (!text)
    throw PlatformError(
        QStringLiteral("Could not convert variant of type (Null) into type (String)"));
  return *text;
}

}  // namespace

std::uint32_t Radio::stepForIndex(int index) { return entry(kStepHz, index); }
std::int32_t Radio::shiftForIndex(int index) { return entry(kShiftHz, index); }
int Radio::scanIntervalForIndex(int index) { return entry(kScanIntervalMs, index); }
std::uint8_t Radio::keyingPowerForIndex(int index) { return entry(kKeyingPower, index); }
std::uint8_t Radio::selectedPowerForIndex(int index) { return entry(kSelectedPower, index); }

Radio::Radio(BusLink& link, EventGate& gate, Prompter& prompter)
    : link_(link), prompter_(prompter) {
  scanTimer_.onTick([this, &gate] { gate.enter([this] { scanTick(); }); });
  link_.onChunk = [this](std::span<const std::uint8_t> chunk) { chunkReceived(chunk); };
  link_.onBusyChanged = [this](bool busy) { busChanged(busy); };
  link_.onLost = [this](const QString& text) { portLost(text); };
}

Radio::~Radio() {
  link_.onChunk = nullptr;
  link_.onBusyChanged = nullptr;
  link_.onLost = nullptr;
}

bool Radio::isBusy() const { return link_.isBusy(); }

bool Radio::isConnected() const { return link_.isOpen(); }

void Radio::setMode(RadioMode mode) {
  if (mode == state_.mode) return;
  state_.mode = mode;
  emit modeChanged(mode);
}

void Radio::setScanning(bool running) {
  if (running == scanTimer_.isRunning()) return;
  scanTimer_.setRunning(running);
  emit scanningChanged(running);
}

void Radio::changeSettings(const RadioSettings& settings) {
  if (settings == state_.settings) return;
  state_.settings = settings;
  emit settingsChanged();
}

// ---- connection ----

void Radio::connectTo(const Band& band, const std::optional<QString>& portName) {
  state_.band = band;
  decoder_.reset();
  if (portName) {
    link_.close();
    link_.port().setPortName(*portName);
  }
  link_.open();
  link_.pause(1);
  link_.setDtr(false);
  buildCrcTable(CrcSeed);
  state_.stepHz = kConnectStepHz;
  state_.rxHz = state_.txHz = band.defaultHz;
  emit connected();
}

void Radio::closePort() {
  link_.setDtr(false);
  link_.setRts(false);
  // A scanner left running would only fail on the closed port.
  setScanning(false);
  // The window shows the port closed even if closing it fails below.
  emit disconnected();
  // Closing runs the CTS report once more, which still sends a pending
  // power frame; after that nothing of this line is kept, however the
  // closing went.
  struct Forget {
    Radio& radio;
    ~Forget() { radio.forgetLine(); }
  } forget{*this};
  if (link_.isOpen()) link_.close();
}

void Radio::forgetLine() {
  decoder_.reset();
  state_.signalPresent = false;
  state_.pttOn = false;
  state_.powerPending = false;
  state_.awaitingTuneAck = false;
  if (state_.mode == RadioMode::Transmit) setMode(state_.modeBeforeTransmit);
}

void Radio::releasePort() {
  if (!link_.isOpen()) return;
  std::optional<PlatformError> failure;
  auto attempt = [&failure](const auto& step) {
    try {
      step();
    } catch (const PlatformError& e) {
      if (!failure) failure = e;
    }
  };
  attempt([this] { link_.setDtr(false); });
  attempt([this] { link_.setRts(false); });
  attempt([this] { link_.close(); });
  if (failure) throw *failure;
}

void Radio::portLost(const QString& text) {
  // A power frame still pending would otherwise go out inside the next open.
  forgetLine();
  emit busyChanged(false);
  setScanning(false);
  emit disconnected();
  throw PlatformError(text);
}

// ---- what the radio reports ----

void Radio::chunkReceived(std::span<const std::uint8_t> chunk) {
  for (const Status status : decoder_.feed(chunk)) statusReported(status);
  emit bytesReceived(QByteArray(reinterpret_cast<const char*>(chunk.data()),
                                static_cast<qsizetype>(chunk.size())));
}

void Radio::statusReported(Status status) {
  switch (status) {
    case Status::SignalOn:
      state_.signalPresent = true;
      emit signalChanged(true);
      break;
    case Status::SignalOff:
      state_.signalPresent = false;
      emit signalChanged(false);
      // The scanner pauses a second after a signal has gone, running or not.
      scanTimer_.setInterval(kHoldMs);
      break;
    case Status::PttOn:
      state_.pttOn = true;
      state_.modeBeforeTransmit = state_.mode;
      setMode(RadioMode::Transmit);
      emit pttReported(true);
      state_.powerPending = true;
      break;
    case Status::PttOff:
      state_.pttOn = false;
      setMode(state_.modeBeforeTransmit);
      emit pttReported(false);
      break;
    case Status::TuneAck:
      // Counts only while a tuning awaits it.
      if (!state_.awaitingTuneAck) break;
      state_.awaitingTuneAck = false;
      emit tuneAcknowledged();
      break;
    case Status::GoCsq:
      emit csqRequested();
      break;
  }
}

void Radio::busChanged(bool busy) {
  emit busyChanged(busy);
  if (!busy && state_.powerPending) {
    // The radio has reported PTT on and the bus is free again: now it takes
    // the transmit power.
    link_.pause(100);
    link_.sendPowerLevel(state_.powerLevel);
    state_.powerPending = false;
  }
}

// ---- tuning ----

void Radio::tuneTo(std::uint32_t rx, std::uint32_t tx, RadioMode mode) {
  // The upper clamp backs off a whole megahertz; a clamped transmit
  // frequency gets the shift added after clamping.
  const Band& band = state_.band;
  if (rx < band.lowHz) rx = band.lowHz;
  if (tx < band.lowHz) tx = plusShift(band.lowHz, state_.shiftHz);
  if (rx >= band.highHz) rx = band.highHz - kUpperBackOffHz;
  if (tx >= band.highHz) tx = plusShift(band.highHz - kUpperBackOffHz, state_.shiftHz);
  const Frame rxFrame = tuneFrame(RxTuneKind, rx, band.channelBase);
  const Frame txFrame = tuneFrame(TxTuneKind, tx, band.channelBase);
  state_.tuned = true;
  state_.tunedRxHz = rx;
  state_.tunedTxHz = tx;
  if (mode == RadioMode::Memory) {
    // With "HOME" on, the channel recalled is the one it watches.
    state_.tunedSource = state_.priorityWatch ? TunedSource::Priority : TunedSource::Memory;
    state_.tunedTitle = state_.memoryTitle;
  } else {
    state_.tunedSource = TunedSource::Vfo;
    state_.tunedTitle.clear();
  }
  // The display shows the new frequency only when the radio acknowledges.
  setMode(mode);
  link_.sendFrame(rxFrame);
  link_.sendFrame(txFrame);
  state_.awaitingTuneAck = true;
}

void Radio::warnIfBusy() {
  if (link_.isBusy()) prompter_.warning(QStringLiteral("Warning"), QStringLiteral("busy from RTX"));
}

void Radio::stepUp() {
  warnIfBusy();
  state_.rxHz += state_.stepHz;
  state_.txHz += state_.stepHz;
  tuneTo(state_.rxHz, state_.txHz, RadioMode::Vfo);
}

void Radio::stepDown() {
  warnIfBusy();
  state_.rxHz -= state_.stepHz;
  state_.txHz -= state_.stepHz;
  tuneTo(state_.rxHz, plusShift(state_.txHz, state_.shiftHz), RadioMode::Vfo);
}

void Radio::stepUpIfFree() { stepIfFree(&Radio::stepUp); }

void Radio::stepDownIfFree() { stepIfFree(&Radio::stepDown); }

void Radio::stepIfFree(void (Radio::*step)()) {
  // Before a port is open there is nothing to tune: the notch is ignored
  // rather than failing on the closed port.
  if (!link_.isOpen()) return;
  link_.pause(1);
  if (link_.isBusy()) return;
  (this->*step)();
  link_.pause(1);
}

void Radio::setVfo(std::uint32_t rxHz, std::uint32_t txHz) {
  state_.rxHz = rxHz;
  state_.txHz = txHz;
}

void Radio::tuneVfo(std::uint32_t rxHz) {
  state_.rxHz = rxHz;
  state_.txHz = plusShift(rxHz, state_.shiftHz);
  tuneTo(state_.rxHz, state_.txHz, RadioMode::Vfo);
}

bool Radio::tuneTypedFrequency(std::uint64_t hz) {
  const std::uint32_t channel = nearestChannelHz(hz);
  if (!isConnected() || !isInBand(channel)) return false;
  setScanning(false);
  warnIfBusy();
  tuneVfo(channel);
  return true;
}

bool Radio::setTransmitFrequency(std::uint32_t txHz) {
  const std::int64_t shift = std::int64_t(txHz) - std::int64_t(state_.rxHz);
  for (int index = 0; index < static_cast<int>(kShiftHz.size()); ++index) {
    if (kShiftHz[static_cast<std::size_t>(index)] != shift) continue;
    setShift(index);
    return true;
  }
  return false;
}

bool Radio::isInBand(std::uint32_t hz) const {
  return hz >= state_.band.lowHz && hz < state_.band.highHz;
}

std::uint32_t Radio::nearestChannelHz(std::uint64_t hz) {
  const std::uint64_t channel = (hz + ChannelSpacingHz / 2) / ChannelSpacingHz;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(channel * ChannelSpacingHz, UINT32_MAX));
}

void Radio::setStep(int index) {
  RadioSettings s = state_.settings;
  s.step = index;
  changeSettings(s);
  state_.stepHz = stepForIndex(index);
}

void Radio::setShift(int index) {
  RadioSettings s = state_.settings;
  s.shift = index;
  changeSettings(s);
  state_.shiftHz = shiftForIndex(index);
  state_.txHz = plusShift(state_.rxHz, state_.shiftHz);
  tuneTo(state_.rxHz, state_.txHz, RadioMode::Vfo);
}

// ---- scanner and priority watch ----

void Radio::toggleScan() {
  state_.scanBaseHz = (state_.rxHz / kScanWindowHz) * kScanWindowHz;
  const bool start = !scanTimer_.isRunning();
  if (start && state_.settings.scanMemories && !nextScanChannel(state_.memoryScanRow)) {
    prompter_.warning(QStringLiteral("Warning"), NoChannelToScanText);
    return;
  }
  setScanning(start);
}

void Radio::setScanMemories(bool on) {
  RadioSettings s = state_.settings;
  s.scanMemories = on;
  changeSettings(s);
}

std::optional<Radio::ScanChannel> Radio::nextScanChannel(int afterRow) {
  if (!table_.isOpen()) return std::nullopt;
  const int n = table_.count();
  for (int i = 1; i <= n; ++i) {
    const int row = ((afterRow < 0 ? -1 : afterRow) + i) % n;
    if (table_.isSkipped(row)) continue;
    // A record another tool spoiled is passed over in silence: a box on
    // every tick would stop the operator, not the scan.
    const IntegerParse rx = parseInteger(table_.fieldAt(row, ChannelTable::RXFREQ));
    const IntegerParse tx = parseInteger(table_.fieldAt(row, ChannelTable::TXFREQ));
    if (!rx.ok || !tx.ok) continue;
    const auto rxHz = static_cast<std::uint32_t>(rx.value);
    if (std::uint64_t(rx.value) != rxHz || !isInBand(rxHz)) continue;
    return ScanChannel{row, rxHz, static_cast<std::uint32_t>(tx.value)};
  }
  return std::nullopt;
}

void Radio::scanNextMemoryChannel() {
  const auto next = nextScanChannel(state_.memoryScanRow);
  if (!next) {
    // The channels went (deleted, marked) while the scanner ran.
    setScanning(false);
    emit memoryScanRanOut();
    prompter_.warning(QStringLiteral("Warning"), NoChannelToScanText);
    return;
  }
  state_.memoryScanRow = next->row;
  // As a recall would, so that "*" and "V/M" work on the channel it holds.
  state_.memoryRxHz = next->rxHz;
  state_.memoryTxHz = next->txHz;
  state_.memoryTitle = table_.fieldAt(next->row, ChannelTable::TITLE).trimmed();
  tuneTo(next->rxHz, next->txHz, RadioMode::Memory);
  // One of the channels scanned, even while "HOME" watches another.
  state_.tunedSource = TunedSource::Memory;
  emit memoryRecalled();
}

void Radio::setScanSpeed(int index) {
  RadioSettings s = state_.settings;
  s.scanSpeed = index;
  changeSettings(s);
  scanTimer_.setInterval(scanIntervalForIndex(index));
}

void Radio::scanTick() {
  if (state_.signalPresent) return;  // hold on the channel
  // A second's pause follows a signal; then back to the chosen speed.
  if (scanTimer_.interval() == kHoldMs)
    scanTimer_.setInterval(scanIntervalForIndex(state_.settings.scanSpeed));
  state_.priorityPhase = state_.priorityWatch ? !state_.priorityPhase : false;
  if (state_.priorityPhase) {
    // The recall stops the scanner; the priority watch goes on scanning.
    recallChannel();
    setScanning(true);
    return;
  }
  if (state_.settings.scanMemories) {
    if (link_.isBusy()) return;  // as the window scan: wait for a free bus
    scanNextMemoryChannel();
    return;
  }
  if (state_.stepHz > kMaxScanStepHz) {
    state_.stepHz = kMaxScanStepHz;
    setStep(kScanStepIndex);
  }
  if (link_.isBusy()) return;  // skip the step while the bus is busy
  state_.rxHz += state_.stepHz;
  state_.txHz += state_.stepHz;
  if (state_.rxHz >= state_.scanBaseHz + kScanWindowHz) {
    state_.rxHz = state_.scanBaseHz;
    state_.txHz = state_.scanBaseHz;
  }
  tuneTo(state_.rxHz, plusShift(state_.txHz, state_.shiftHz), RadioMode::Vfo);
}

void Radio::togglePriorityWatch() {
  state_.priorityWatch = !state_.priorityWatch;
  emit priorityWatchChanged(state_.priorityWatch);
  if (state_.priorityWatch) {
    table_.first();
    recallChannel();
  } else {
    tuneTo(state_.rxHz, plusShift(state_.txHz, state_.shiftHz), RadioMode::Vfo);
  }
}

void Radio::copyMemoryToVfo() {
  state_.rxHz = state_.memoryRxHz;
  state_.txHz = state_.memoryTxHz;
  setMode(RadioMode::Vfo);
  if (state_.priorityWatch) {
    state_.priorityWatch = false;
    emit priorityWatchChanged(false);
  }
}

void Radio::toggleVfoMemory() {
  if (state_.mode == RadioMode::Vfo)
    tuneTo(state_.memoryRxHz, state_.memoryTxHz, RadioMode::Memory);
  else
    tuneTo(state_.rxHz, state_.txHz, RadioMode::Vfo);
}

// ---- transmitting ----

void Radio::togglePtt() {
  state_.pttOn = !state_.pttOn;
  if (state_.pttOn)
    startTransmit();
  else
    link_.sendFrame(MsgPttOff);
}

void Radio::keyTransmitter() {
  if (state_.pttOn) return;  // the keyboard's repeats while the key is held
  state_.pttOn = true;
  startTransmit();
}

void Radio::unkeyTransmitter() {
  if (!state_.pttOn) return;
  state_.pttOn = false;
  link_.sendFrame(MsgPttOff);
}

void Radio::startTransmit() {
  link_.sendFrame(MsgPttOn);
  // The power frame itself follows once the radio reports PTT on and the
  // bus falls free.
  state_.powerLevel = keyingPowerForIndex(state_.settings.power);
}

void Radio::setPower(int index) {
  RadioSettings s = state_.settings;
  s.power = index;
  changeSettings(s);
  state_.powerLevel = selectedPowerForIndex(index);
  link_.sendPowerLevel(state_.powerLevel);
}

// ---- receiver and panel functions ----

void Radio::setSquelch(int index) {
  RadioSettings s = state_.settings;
  s.squelch = index;
  changeSettings(s);
  if (index >= 0 && index < static_cast<int>(MsgSquelch.size()))
    link_.sendFrame(MsgSquelch[static_cast<std::size_t>(index)]);
}

void Radio::setIfWidth(int index) {
  RadioSettings s = state_.settings;
  s.ifWidth = index;
  changeSettings(s);
  if (index >= 0 && index < static_cast<int>(MsgIfWidth.size()))
    link_.sendFrame(MsgIfWidth[static_cast<std::size_t>(index)]);
}

void Radio::reset() { link_.sendFrame(MsgReset); }

void Radio::enterCarrierSquelch() {
  link_.sendFrame(MsgCsqMode);
  tuneTo(state_.rxHz, plusShift(state_.txHz, state_.shiftHz), RadioMode::Vfo);
}

void Radio::toggleLamp() {
  // The flag changes only once the frame is out.
  link_.sendFrame(state_.lampOn ? MsgLampOff : MsgLampOn);
  state_.lampOn = !state_.lampOn;
}

void Radio::toggleKeyLight() {
  link_.sendFrame(state_.keyLightOn ? MsgKeyLightOff : MsgKeyLightOn);
  state_.keyLightOn = !state_.keyLightOn;
}

void Radio::queryModel() { link_.queryModel(); }

// ---- memory channels ----

void Radio::openChannelTable(const QString& filePath) {
  table_.setFilePath(filePath);
  emit channelTableChosen(filePath);
  if (!table_.exists()) {
    table_.create();
    emit channelTableCreated();
    prompter_.warning(QStringLiteral("Warning"), QStringLiteral("New database created"));
  }
  table_.open();
}

void Radio::addChannel() {
  table_.append();
  table_.setField(ChannelTable::RXFREQ, QString::number(state_.rxHz));
  table_.setField(ChannelTable::TXFREQ, QString::number(state_.txHz));
  // The record is not stored before the post, so this numbers the records
  // 0, 1, 2 ... in a new table.
  table_.setField(ChannelTable::CH, QString::number(table_.count()));
  table_.post();
  emit channelAdded();
}

ChannelImport Radio::importChannels(const QString& path, const std::function<bool(int)>& progress) {
  ChannelImport import = importChirpFile(table_, path, progress);
  if (import.added > 0) emit channelAdded();
  return import;
}

ChannelExport Radio::exportChannels(const QString& path) { return exportChirpFile(table_, path); }

void Radio::deleteChannel() {
  if (!table_.isEmpty()) table_.deleteCurrent();
}

void Radio::recallChannel() {
  setScanning(false);
  const IntegerParse rx = parseInteger(fieldText(table_, ChannelTable::RXFREQ));
  state_.memoryRxHz = static_cast<std::uint32_t>(rx.value);
  if (!rx.ok) {
    prompter_.warning(QStringLiteral("Warning"), QStringLiteral("Error data"));
    return;
  }
  const IntegerParse tx = parseInteger(fieldText(table_, ChannelTable::TXFREQ));
  state_.memoryTxHz = static_cast<std::uint32_t>(tx.value);
  if (!tx.ok) {
    prompter_.warning(QStringLiteral("Warning"), QStringLiteral("Error data"));
    return;
  }
  state_.memoryTitle = table_.field(ChannelTable::TITLE).value_or(QString());
  tuneTo(state_.memoryRxHz, state_.memoryTxHz, RadioMode::Memory);
  emit memoryRecalled();
}
