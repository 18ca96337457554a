#pragma once
// Everything the radio model knows, in one value. Only Radio writes it; the
// rest of the program reads it through Radio's methods and events.
#include <QString>
#include <cstdint>

#include "radio/Band.h"
#include "radio/RadioMode.h"
#include "radio/RadioSettings.h"

enum class TunedSource { Vfo, Memory, Priority };

struct RadioState {
  // The band fixed by the last connection; all zero before the first.
  Band band;

  // The VFO: the frequency pair the operator steps, and how.
  std::uint32_t rxHz = 0;
  std::uint32_t txHz = 0;
  std::int32_t shiftHz = 0;
  std::uint32_t stepHz = 0;
  std::uint32_t scanBaseHz = 0;

  // What was last sent to the radio, after the band clamp; nothing before
  // the first tuning.
  bool tuned = false;
  std::uint32_t tunedRxHz = 0;
  std::uint32_t tunedTxHz = 0;
  bool awaitingTuneAck = false;

  // The memory channel last recalled (or tuned by the memory scan).
  std::uint32_t memoryRxHz = 0;
  std::uint32_t memoryTxHz = 0;
  QString memoryTitle;

  // What the last tuning was for: the VFO, a memory channel, or the channel
  // the priority watch keeps, and that channel's TITLE.
  TunedSource tunedSource = TunedSource::Vfo;
  QString tunedTitle;

  // What the display shows, and what it showed before transmitting.
  RadioMode mode = RadioMode::Vfo;
  RadioMode modeBeforeTransmit = RadioMode::None;

  bool signalPresent = false;

  // Transmitting: the operator's request or the radio's report, the power of
  // the next power frame, and whether that frame waits for the bus to fall
  // free after the radio reported PTT on.
  bool pttOn = false;
  std::uint8_t powerLevel = 0;
  bool powerPending = false;

  // The lights as last commanded.
  bool lampOn = false;
  bool keyLightOn = false;

  // The memory channel the memory scan tuned last (a row of the table; -1
  // before the first).
  int memoryScanRow = -1;

  // The priority watch of the current memory channel while scanning.
  bool priorityWatch = false;
  bool priorityPhase = false;

  RadioSettings settings;
};
