#pragma once
// One entry of the simulated line's wire log: bytes the program wrote (tx),
// bytes handed to the program (rx), or the control lines after a change.
#include <QString>
#include <cstdint>
#include <vector>

struct WireEvent {
  enum class Kind { Tx, Rx, Lines };

  qint64 ms = 0;  // since the simulated radio was created
  Kind kind = Kind::Tx;
  std::vector<std::uint8_t> bytes;  // tx and rx
  bool dtr = false;                 // lines: the states after the change
  bool rts = false;
  bool cts = false;

  // "1234 tx 03 24 40 3F F7", "1241 lines DTR=0 RTS=0 CTS=1".
  QString text() const;
};
