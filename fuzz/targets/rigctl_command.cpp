// The rigctld protocol on any lines a client sends: each line but a blank one
// gets a reply that ends in a newline, and the radio stays in its band,
// whatever the commands asked of it.
#include <cstdint>

#include "FuzzSupport.h"
#include "net/RigctlProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ensureApplication();
  fuzz::ConnectedStation s;
  RigctlProtocol protocol(s.station.radio());
  bool keyed = false;
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const QByteArray& line : input.split('\n')) {
    RigctlProtocol::Reply reply;
    bool failed = true;
    s.station.gate().enter([&] {
      reply = protocol.execute(line, keyed);
      failed = false;
    });
    if (failed) reply = protocol.failure(line);
    // A blank line (the extended protocol's mark alone included) gets no
    // reply; every other line one that ends its lines.
    QString command = QString::fromLatin1(line).trimmed();
    if (!command.isEmpty() && QStringLiteral("+;|,").contains(command[0]))
      command = command.mid(1).trimmed();
    FUZZ_CHECK(reply.text.isEmpty() == command.isEmpty());
    FUZZ_CHECK(reply.text.isEmpty() || reply.text.endsWith('\n'));
    if (reply.close) break;
    // The port's record would grow with the input; the fuzzer needs none.
    s.port.writes.clear();
    s.port.calls.clear();
  }
  const Radio& radio = s.station.radio();
  FUZZ_CHECK(radio.rxHz() >= 403000000 && radio.rxHz() < 470000000);
  return 0;
}
