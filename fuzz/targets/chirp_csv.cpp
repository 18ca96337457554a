// The CHIRP CSV reader on any file: it refuses the file or reads channels
// the table can hold, and what it read, written as CHIRP's CSV and read
// again, comes back the same.
#include <cstdint>

#include "FuzzSupport.h"
#include "protocol/Cp1251.h"
#include "radio/ChirpCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  qint64 lastDone = -1;
  const ChirpImport read = readChirpCsv(bytes, [&](qint64 done, qint64 total) {
    FUZZ_CHECK(total == qint64(size) && done >= lastDone && done <= total);
    lastDone = done;
    return true;
  });
  if (!read.error.isEmpty()) {
    FUZZ_CHECK(read.channels.empty() && read.skipped.empty());
    return 0;
  }
  for (const ChannelEntry& c : read.channels) {
    FUZZ_CHECK(c.name.size() <= kChannelNameWidth);
    FUZZ_CHECK(cp1251Encode(c.name).has_value());
    FUZZ_CHECK((c.rxHz >= 136000000 && c.rxHz < 178000000) ||
               (c.rxHz >= 403000000 && c.rxHz < 470000000));
    FUZZ_CHECK(c.txHz <= 999999999);
  }
  const ChirpImport again = readChirpCsv(writeChirpCsv(read.channels));
  FUZZ_CHECK(again.error.isEmpty());
  FUZZ_CHECK(again.skipped.empty());
  FUZZ_CHECK(again.channels == read.channels);

  // A reading stopped at its first report keeps nothing.
  const ChirpImport stopped = readChirpCsv(bytes, [](qint64, qint64) { return false; });
  FUZZ_CHECK(stopped.cancelled && stopped.channels.empty());
  return 0;
}
