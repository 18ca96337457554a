#pragma once
// The bus link: the rules of the interface box's control lines around the
// frames, and the line's state as the radio reports it.
// - Every frame leaves through sendFrame: DTR up, the write, a 5 ms pause
//   (during the model handshake 5 ms more and DTR down again).
// - Received bytes are read in chunks of at most 512. Each chunk is preceded
//   by a 1 ms pause, after which DTR goes down again if a frame keyed it
//   (during the handshake it goes up instead); then the chunk is handed on.
// - CTS is "bus busy": every edge is handed on.
// - "MODEL": the query, a wait of at most a second for the answer 'P', and the
//   follow-up. A device lost during the wait ends it: the loss is the one
//   thing told.
// Port events enter through the EventGate. Inside open() and close() the port
// reports CTS directly instead, so a failure there ends whoever opened or
// closed the port.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "link/IntervalTimer.h"
#include "link/Sleep.h"

class ComPort;
class EventGate;
class Prompter;

class BusLink {
 public:
  BusLink(ComPort& port, EventGate& gate, Prompter& prompter, SleepFn sleep = threadSleep);
  ~BusLink();
  BusLink(const BusLink&) = delete;
  BusLink& operator=(const BusLink&) = delete;

  ComPort& port() { return port_; }
  bool isOpen() const;
  void open();
  void close();
  void setDtr(bool on);
  void setRts(bool on);
  // One of the link's blocking pauses.
  void pause(int ms) { sleep_(ms); }

  void sendFrame(const std::uint8_t* bytes, int count);
  template <std::size_t N>
  void sendFrame(const std::array<std::uint8_t, N>& frame) {
    sendFrame(frame.data(), static_cast<int>(N));
  }
  // The power frame 00 01 level 56; levels above 63 send nothing.
  void sendPowerLevel(std::uint8_t level);

  // The "MODEL" handshake. A missing answer shows "TimeOut answer !".
  void queryModel();
  // The answer timer's tick: the wait for the model answer gives up.
  void answerTimeUp();
  bool isAwaitingAnswer() const { return answerTimer_.isRunning(); }
  bool isQueryingModel() const { return modelQuery_; }

  bool isBusy() const { return busy_; }
  // Whether a frame has raised DTR that the next chunk lets down.
  bool isKeyed() const { return keyed_; }
  // The last byte of the latest chunk, a control character shown as '.'.
  std::uint8_t lastReceivedChar() const { return lastChar_; }

  // What the link hands on, each inside the event that brought it.
  std::function<void(std::span<const std::uint8_t> chunk)> onChunk;
  std::function<void(bool busy)> onBusyChanged;
  // The device went away; the port is closed already.
  std::function<void(const QString& text)> onLost;

 private:
  void receive(int count);
  void followUpDtr();
  void ctsChanged(bool on);
  void lost(const QString& text);
  enum class Answer { Received, TimedOut, Lost };
  Answer waitForAnswer();

  ComPort& port_;
  EventGate& gate_;
  Prompter& prompter_;
  SleepFn sleep_;
  IntervalTimer answerTimer_{1000, false};
  std::array<std::uint8_t, 512> buffer_{};
  bool keyed_ = false;
  bool modelQuery_ = false;
  bool busy_ = false;
  bool answerTimedOut_ = false;
  bool lostWhileWaiting_ = false;
  std::uint8_t lastChar_ = 0;
  int portCallDepth_ = 0;
};
