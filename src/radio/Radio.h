#pragma once
// The radio as a model: its state, and the operations the operator (or, later,
// a network client) asks of it. Every operation that talks to the radio sends
// its frames through the bus link at once; the radio's reports come back as
// events. The model knows nothing of windows, captions or colours: it says
// what happened, the panel decides how it looks.
//
// Operations may throw PlatformError when the port or the channel table
// fails; they are meant to run inside the EventGate. An operation that fails
// half-way keeps what it changed before the failing step, and its events for
// those changes have gone out.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "link/IntervalTimer.h"
#include "protocol/StatusDecoder.h"
#include "radio/Band.h"
#include "radio/ChannelLists.h"
#include "radio/ChannelTable.h"
#include "radio/RadioMode.h"
#include "radio/RadioSettings.h"
#include "radio/RadioState.h"

class BusLink;
class EventGate;
class Prompter;

class Radio : public QObject {
  Q_OBJECT

 public:
  Radio(BusLink& link, EventGate& gate, Prompter& prompter);
  ~Radio() override;

  // ---- connection ----
  // Fixes the band, opens the port (named anew when portName is given) and
  // loads the band's default frequency pair; the radio is asked nothing yet.
  void connectTo(const Band& band, const std::optional<QString>& portName);
  // "close": the lines down and the port released; the scanner stops, and
  // what the radio had reported (signal, PTT) and a pending power frame are
  // forgotten, as when the device goes away.
  void closePort();
  // The program ends: every step of the release is tried even if one fails
  // (a device that has gone fails them all); the first failure is rethrown.
  void releasePort();
  bool isConnected() const;

  // ---- tuning ----
  // Sends the pair, clamped to the band, and shows it in the given mode once
  // the radio acknowledges. The VFO is not changed.
  void tuneTo(std::uint32_t rxHz, std::uint32_t txHz, RadioMode mode);
  // One step of the VFO. With the bus busy the operator is warned first; the
  // step then goes on with the values current when the warning is closed.
  void stepUp();
  void stepDown();
  // A wheel notch: steps only on an open port with the bus free, and never
  // warns.
  void stepUpIfFree();
  void stepDownIfFree();
  // Sets the VFO without tuning: the next step or scan goes on from there.
  void setVfo(std::uint32_t rxHz, std::uint32_t txHz);
  // Tunes the VFO to a receive frequency, the transmit frequency the chosen
  // shift away, as a step would. The caller has checked it against the band
  // (isInBand) and put it on the channel raster (nearestChannelHz).
  void tuneVfo(std::uint32_t rxHz);
  // A frequency the operator typed: put on the channel raster and tuned as
  // a step is (the shift added), the scanner stopped, the operator warned of
  // a busy bus first. False, and nothing done, outside the band.
  bool tuneTypedFrequency(std::uint64_t hz);
  // Moves the shift so that the VFO transmits on txHz; false (and nothing
  // changed) when no shift of the radio's gets there.
  bool setTransmitFrequency(std::uint32_t txHz);
  // Whether the band of the connection holds the frequency (a tuning there
  // needs no clamp).
  bool isInBand(std::uint32_t hz) const;
  // The frequency of the 6.25 kHz channel nearest to hz.
  static std::uint32_t nearestChannelHz(std::uint64_t hz);
  void setStep(int index);
  // Sets the repeater shift and retunes the VFO with it.
  void setShift(int index);

  // ---- scanner and priority watch ----
  // Starts or stops the scanner. The memory scan does not start without a
  // channel to scan, and says so.
  void toggleScan();
  // The scanner's way: through the memory channels (those not marked to
  // skip, in the band, with frequencies that are numbers, in stored order)
  // or through the 1 MHz window. A running scanner goes on the new way.
  void setScanMemories(bool on);
  bool isScanningMemories() const { return state_.settings.scanMemories; }
  // The memory channel the memory scan tuned last (-1: none yet).
  int scannedChannelRow() const { return state_.memoryScanRow; }
  void setScanSpeed(int index);
  // One tick of the scanner (its timer runs this through the gate).
  void scanTick();
  void togglePriorityWatch();
  void copyMemoryToVfo();
  // Tunes the memory channel when the VFO is shown, the VFO otherwise.
  void toggleVfoMemory();

  // ---- transmitting ----
  void togglePtt();
  // Held keying: on once, however often asked; off once.
  void keyTransmitter();
  void unkeyTransmitter();
  void setPower(int index);

  // ---- receiver and panel functions ----
  void setSquelch(int index);
  void setIfWidth(int index);
  void reset();
  // Carrier-squelch mode, which takes effect with a fresh tuning.
  void enterCarrierSquelch();
  void toggleLamp();
  void toggleKeyLight();
  void queryModel();

  // ---- memory channels ----
  // Opens the channel table file, creating it (and saying so) when there is
  // none.
  void openChannelTable(const QString& filePath);
  ChannelTable& channelTable() { return table_; }
  void addChannel();
  // Deletes the current channel; nothing on an empty table.
  void deleteChannel();
  // CHIRP channel lists in and out of the table (see ChannelLists.h); "HOME"
  // has a channel to watch once one is added.
  ChannelImport importChannels(const QString& path,
                               const std::function<bool(int permille)>& progress = {});
  ChannelExport exportChannels(const QString& path);
  // Tunes the table's current channel in memory mode. A running scanner
  // stops; a record that is not a number is refused with "Error data".
  void recallChannel();

  // ---- reading ----
  const Band& band() const { return state_.band; }
  std::uint32_t rxHz() const { return state_.rxHz; }
  std::uint32_t txHz() const { return state_.txHz; }
  std::int32_t shiftHz() const { return state_.shiftHz; }
  std::uint32_t stepHz() const { return state_.stepHz; }
  std::uint32_t scanBaseHz() const { return state_.scanBaseHz; }
  // Whether a tuning has been sent (or tried) yet; until then the tuned pair
  // is no frequency at all.
  bool hasTuned() const { return state_.tuned; }
  std::uint32_t tunedRxHz() const { return state_.tunedRxHz; }
  std::uint32_t tunedTxHz() const { return state_.tunedTxHz; }
  bool isAwaitingTuneAck() const { return state_.awaitingTuneAck; }
  // What the radio is tuned to: the VFO, a memory channel or the priority
  // channel, and the channel's TITLE (empty for the VFO).
  TunedSource tunedSource() const { return state_.tunedSource; }
  const QString& tunedTitle() const { return state_.tunedTitle; }
  std::uint32_t memoryRxHz() const { return state_.memoryRxHz; }
  std::uint32_t memoryTxHz() const { return state_.memoryTxHz; }
  RadioMode mode() const { return state_.mode; }
  bool isSignalPresent() const { return state_.signalPresent; }
  bool isPttOn() const { return state_.pttOn; }
  std::uint8_t powerLevel() const { return state_.powerLevel; }
  bool isPowerPending() const { return state_.powerPending; }
  bool isLampOn() const { return state_.lampOn; }
  bool isKeyLightOn() const { return state_.keyLightOn; }
  bool isPriorityWatchOn() const { return state_.priorityWatch; }
  const RadioSettings& settings() const { return state_.settings; }
  bool isScanning() const { return scanTimer_.isRunning(); }
  int scanIntervalMs() const { return scanTimer_.interval(); }
  bool isBusy() const;

  // ---- tables ----
  static std::uint32_t stepForIndex(int index);
  static std::int32_t shiftForIndex(int index);
  static int scanIntervalForIndex(int index);
  // Keying chooses one power level, the power selector another; they differ
  // at index 0.
  static std::uint8_t keyingPowerForIndex(int index);
  static std::uint8_t selectedPowerForIndex(int index);
  // A frequency plus the signed repeater shift, wrapping at 32 bits.
  static std::uint32_t plusShift(std::uint32_t hz, std::int32_t shift) {
    return hz + static_cast<std::uint32_t>(shift);
  }

 signals:
  void connected();
  // Also when the device went away; the scanner has stopped, and no signal
  // or transmission is known any more.
  void disconnected();
  void busyChanged(bool busy);
  void signalChanged(bool present);
  // The radio reported its transmitter keyed or unkeyed.
  void pttReported(bool on);
  void tuneAcknowledged();
  // The radio asks for carrier-squelch mode.
  void csqRequested();
  void modeChanged(RadioMode mode);
  void settingsChanged();
  void scanningChanged(bool running);
  // The memory scan stopped itself: no channel was left to scan.
  void memoryScanRanOut();
  void priorityWatchChanged(bool on);
  // A memory channel was tuned; "*" and "V/M" have something to work with.
  void memoryRecalled();
  // The channel table's place is chosen, before it is opened or created.
  void channelTableChosen(const QString& filePath);
  void channelTableCreated();
  void channelAdded();
  // Every chunk the line brought, after the events it caused.
  void bytesReceived(const QByteArray& chunk);

 private:
  void chunkReceived(std::span<const std::uint8_t> chunk);
  void statusReported(Status status);
  void busChanged(bool busy);
  void portLost(const QString& text);
  // Nothing reported on a line that is gone stays: signal, PTT, the power
  // frame waiting for the bus, an awaited acknowledgement.
  void forgetLine();
  void setMode(RadioMode mode);
  void setScanning(bool running);
  void changeSettings(const RadioSettings& settings);
  void startTransmit();
  void warnIfBusy();
  void stepIfFree(void (Radio::*step)());
  struct ScanChannel {
    int row;
    std::uint32_t rxHz;
    std::uint32_t txHz;
  };
  // The next channel the memory scan tunes after the given row, round the
  // table; nothing when no channel qualifies.
  std::optional<ScanChannel> nextScanChannel(int afterRow);
  void scanNextMemoryChannel();

  BusLink& link_;
  Prompter& prompter_;
  RadioState state_;
  IntervalTimer scanTimer_{100, false};
  StatusDecoder decoder_;
  ChannelTable table_;
};
