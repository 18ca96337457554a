#include "link/Transmitter.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "core/Rig.h"

void Transmitter::SendFrame(const std::uint8_t* buffer, int count) {
  r.ComPort1.setDTR(true);
  r.TxKeyed = true;
  r.ComPort1.write(buffer, count);
  r.Sleep(5);
  if (r.ModelQuery) {
    // During the model handshake the interface box wants DTR down again
    // before the radio answers.
    r.Sleep(5);
    r.ComPort1.setDTR(false);
  }
}

void Transmitter::SendPowerLevel(std::uint8_t level) {
  if (level > MaxPowerLevel) return;
  const Frame frame = withChecksum(PowerFrameByte0, PowerFrameByte1, level, PowerFrameByte3);
  SendFrame(frame);
}

void Transmitter::DtrFollowUp() {
  if (r.ModelQuery) {
    r.ComPort1.setDTR(true);
    r.TxKeyed = false;
  } else if (r.TxKeyed) {
    r.TxKeyed = false;
    r.ComPort1.setDTR(false);
  }
}

void Transmitter::ComPort1CTSChange(bool on) {
  r.Busy = on;
  r.panel.BusyLamp.set(on);
  if (!on && r.PowerPending) {
    // The radio has reported PTT on and the bus is free again: now it takes
    // the transmit power.
    r.Sleep(100);
    SendPowerLevel(r.PowerLevel);
    r.PowerPending = false;
  }
}

void Transmitter::Button3Click() {
  r.ModelQuery = true;
  // Every way out clears the flag, a failed send included: left set, it would
  // keep the handshake's DTR rule for every later frame.
  struct ClearModelQuery {
    Rig& r;
    ~ClearModelQuery() { r.ModelQuery = false; }
  } clear{r};
  SendFrame(MsgModelQuery);
  if (WaitForAnswer()) {
    r.ModelQuery = false;
    SendFrame(MsgModelFollowUp);
  } else {
    r.prompter.error(QStringLiteral("Error"), QStringLiteral("TimeOut answer !"));
    r.ModelQuery = false;
    r.ComPort1.setDTR(false);
  }
}

bool Transmitter::WaitForAnswer() {
  r.AnswerTimedOut = false;
  r.Timer1.setEnabled(true);
  if (r.LastRxChar != 'P') {
    for (;;) {
      // Serial events and the answer timer's tick are handled here; waiting
      // for the next event instead of spinning keeps the processor idle.
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      if (r.AnswerTimedOut) {
        // Left running, the timer would cut a later wait short.
        r.Timer1.setEnabled(false);
        return false;
      }
      if (r.LastRxChar == 'P') break;
    }
  }
  r.Timer1.setEnabled(false);
  return true;
}

void Transmitter::Timer1Timer() { r.AnswerTimedOut = true; }
