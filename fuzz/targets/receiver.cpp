// The receiving side of the program on any byte stream from the line: the
// bus link's reads, the radio's handling of the status frames it finds, the
// presenter and the traffic log, with the bus-busy line toggling between
// the pieces and now and then an operator's action, as on a live line.
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ensureApplication();
  fuzz::ConnectedStation s;
  OperatorActions& actions = s.station.panel().actions();
  // Each piece: a control byte (the length of the piece, and what happens
  // after it), then the piece's bytes.
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t control = data[at++];
    const std::size_t length = std::min<std::size_t>(1 + (control & 0x0F), size - at);
    s.port.receive(std::vector<std::uint8_t>(data + at, data + at + length));
    at += length;
    switch (control >> 4) {
      case 0:
        s.port.cts(true);
        break;
      case 1:
        s.port.cts(false);
        break;
      case 2:
        actions.stepUp();
        break;
      case 3:
        actions.togglePtt();
        break;
      case 4:
        actions.toggleScan();
        break;
      default:
        break;
    }
  }
  // Whatever came, the radio's state still reads.
  const Radio& radio = s.station.radio();
  FUZZ_CHECK(radio.rxHz() > 0);
  s.port.writes.clear();
  return 0;
}
