#pragma once
// The core of the program: the process-wide state of the main window's module
// and the handlers that act on it, grouped by subject. The shell calls the
// handlers through run(); timer ticks and serial events go through it too.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/Panel.h"
#include "core/PlatformError.h"
#include "core/Prompter.h"
#include "core/Sleep.h"
#include "core/WindowTimer.h"
#include "core/Connection.h"
#include "core/Form1Actions.h"
#include "link/ComPort.h"
#include "link/Messages.h"
#include "link/Receiver.h"
#include "link/Transmitter.h"
#include "memory/Memory.h"
#include "radio/PanelCommands.h"
#include "radio/Transmit.h"
#include "tuning/Scanner.h"
#include "tuning/Tuner.h"

class Rig {
 public:
  Rig(ComPort& port, Prompter& prompter, SleepFn sleep = threadSleep);
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // Runs one entry into the core (an operator action, a timer tick, a serial
  // event). A PlatformError ends it at the failing step and is shown in the
  // general error box; the program goes on.
  void run(const std::function<void()>& handler);
  // Open and close ComPort1. The port runs the CTS handler inside both; an
  // error there ends the caller like an error of the open or close itself.
  void openPort();
  void closePort();
  // The general error box: the application title as caption, error icon, OK.
  void showError(const QString& text);

  ComPort& ComPort1;
  Prompter& prompter;
  SleepFn Sleep;
  Panel panel;

  // Timer1: answer time-out of the model query; Timer2: scanner tick;
  // Timer3: start-up banner.
  WindowTimer Timer1{1000, false};
  WindowTimer Timer2{100, false};
  WindowTimer Timer3{300, true};

  // Frequency state.
  std::uint32_t RxFreq = 0;
  std::uint32_t TxFreq = 0;
  std::int32_t Shift = 0;
  std::uint32_t StepHz = 0;
  std::uint32_t BandLow = 0;
  std::uint32_t BandHigh = 0;
  std::uint16_t ChannelBase = 0;
  std::uint32_t ScanBase = 0;
  QString RxText;
  QString TxText;
  Frame RxTuneFrame{};
  Frame TxTuneFrame{};

  // Memory registers: the last recalled channel.
  std::uint32_t MemRxFreq = 0;
  std::uint32_t MemTxFreq = 0;

  // Link flags.
  bool TxKeyed = false;
  bool ModelQuery = false;
  bool Busy = false;
  bool AnswerTimedOut = false;

  // Receiver state.
  std::array<std::uint8_t, 512> RxBuffer{};
  std::uint8_t LastRxChar = 0;
  bool SignalPresent = false;
  bool AwaitTuneAck = false;
  Rgb SavedForeColor = Colors::clBlack;

  // Transmit state and panel lights.
  bool PttOn = false;
  std::uint8_t PowerLevel = 0;
  bool PowerPending = false;
  bool LampOn = false;
  bool KeyLightOn = false;

  // Priority watch.
  bool HomeOn = false;
  bool PriorityPhase = false;

  Transmitter link;
  Receiver receiver;
  Tuner tuner;
  Scanner scanner;
  Transmit transmit;
  PanelCommands commands;
  Memory memory;
  Connection connection;
  Form1Actions form;

 private:
  int portCallDepth_ = 0;
};

// The application title at start: the program file's name without its
// directory, cut at its first ".", every character after the first in lower
// case.
QString initialApplicationTitle(const QString& programPath);
