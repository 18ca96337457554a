#include "link/BusLink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

#include "link/ComPort.h"
#include "link/EventGate.h"
#include "link/Prompter.h"
#include "protocol/FrameBuilders.h"

namespace {
// Runs f with a counter raised, so that the port's CTS report from inside
// open() or close() is recognised as such.
template <class F>
void counted(int& depth, F&& f) {
  ++depth;
  struct Lower {
    int& depth;
    ~Lower() { --depth; }
  } lower{depth};
  f();
}
}  // namespace

BusLink::BusLink(ComPort& port, EventGate& gate, Prompter& prompter, SleepFn sleep)
    : port_(port), gate_(gate), prompter_(prompter), sleep_(std::move(sleep)) {
  answerTimer_.onTick([this] { gate_.enter([this] { answerTimeUp(); }); });
  port_.onBytesReceived = [this](int count) { gate_.enter([this, count] { receive(count); }); };
  port_.onCtsChanged = [this](bool on) {
    if (portCallDepth_ > 0)
      ctsChanged(on);
    else
      gate_.enter([this, on] { ctsChanged(on); });
  };
  port_.onLost = [this](const QString& text) { gate_.enter([this, text] { lost(text); }); };
}

BusLink::~BusLink() {
  port_.onBytesReceived = nullptr;
  port_.onCtsChanged = nullptr;
  port_.onLost = nullptr;
}

bool BusLink::isOpen() const { return port_.isOpen(); }

void BusLink::open() {
  counted(portCallDepth_, [this] { port_.open(); });
}

void BusLink::close() {
  counted(portCallDepth_, [this] { port_.close(); });
}

void BusLink::setDtr(bool on) { port_.setDtr(on); }

void BusLink::setRts(bool on) { port_.setRts(on); }

void BusLink::sendFrame(const std::uint8_t* bytes, int count) {
  port_.setDtr(true);
  keyed_ = true;
  port_.write(bytes, count);
  sleep_(5);
  if (modelQuery_) {
    // During the model handshake the interface box wants DTR down again
    // before the radio answers.
    sleep_(5);
    port_.setDtr(false);
  }
}

void BusLink::sendPowerLevel(std::uint8_t level) {
  if (const auto frame = powerFrame(level)) sendFrame(*frame);
}

void BusLink::receive(int count) {
  // The buffer holds 512 bytes: a larger run (the main thread held up for
  // half a second) is read and handled in pieces, each a chunk of its own.
  int remaining = count;
  while (remaining > 0) {
    const int want = std::min<int>(remaining, static_cast<int>(buffer_.size()));
    const int got = port_.read(buffer_.data(), want);
    if (got <= 0) return;
    remaining -= got;
    sleep_(1);
    followUpDtr();
    const std::uint8_t last = buffer_[static_cast<std::size_t>(got) - 1];
    lastChar_ = last < 0x20 ? '.' : last;
    if (onChunk) onChunk({buffer_.data(), static_cast<std::size_t>(got)});
  }
}

void BusLink::followUpDtr() {
  if (modelQuery_) {
    port_.setDtr(true);
    keyed_ = false;
  } else if (keyed_) {
    keyed_ = false;
    port_.setDtr(false);
  }
}

void BusLink::ctsChanged(bool on) {
  busy_ = on;
  if (onBusyChanged) onBusyChanged(on);
}

void BusLink::lost(const QString& text) {
  // The device is gone and the port already released: no line to drive, and
  // no radio to answer a handshake that waits.
  busy_ = false;
  keyed_ = false;
  lostWhileWaiting_ = true;
  if (onLost) onLost(text);
}

void BusLink::queryModel() {
  modelQuery_ = true;
  // Every way out clears the flag, a failed send included: left set, it would
  // keep the handshake's DTR rule for every later frame.
  struct ClearModelQuery {
    bool& flag;
    ~ClearModelQuery() { flag = false; }
  } clear{modelQuery_};
  sendFrame(MsgModelQuery);
  switch (waitForAnswer()) {
    case Answer::Received:
      modelQuery_ = false;
      sendFrame(MsgModelFollowUp);
      break;
    case Answer::TimedOut:
      prompter_.error(QStringLiteral("Error"), QStringLiteral("TimeOut answer !"));
      modelQuery_ = false;
      // The device may have gone while the box was up; a closed port has no
      // DTR to let down.
      if (port_.isOpen()) port_.setDtr(false);
      break;
    case Answer::Lost:
      // The loss has been told already, and the port is closed.
      break;
  }
}

BusLink::Answer BusLink::waitForAnswer() {
  answerTimedOut_ = false;
  lostWhileWaiting_ = false;
  answerTimer_.setRunning(true);
  Answer answer = Answer::Received;
  while (lastChar_ != ModelAnswer) {
    // Serial events and the answer timer's tick are handled here; waiting
    // for the next event instead of spinning keeps the processor idle.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (lostWhileWaiting_) {
      answer = Answer::Lost;
      break;
    }
    if (answerTimedOut_) {
      answer = Answer::TimedOut;
      break;
    }
  }
  // Left running, the timer would cut a later wait short.
  answerTimer_.setRunning(false);
  return answer;
}

void BusLink::answerTimeUp() { answerTimedOut_ = true; }
