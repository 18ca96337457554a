// The status decoder on any byte stream, handed over in any pieces, as the
// line hands over what the radio sends: the frames found do not depend on
// where the stream was cut, each spends five bytes of its own, and every
// piece makes a traffic log line of the promised shape.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "protocol/StatusDecoder.h"
#include "protocol/TrafficLogLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the cuts; the rest is the stream.
  std::uint32_t cut = data[0];
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  StatusDecoder whole;
  const std::vector<Status> all = whole.feed(stream);
  FUZZ_CHECK(all.size() * 5 <= stream.size());

  StatusDecoder pieces;
  std::vector<Status> found;
  for (std::size_t at = 0; at < stream.size();) {
    cut = cut * 1103515245u + 12345u;
    // Mostly the few bytes a read at 9600 baud brings, now and then more
    // than the link's 512-byte buffer.
    const std::size_t most = (cut >> 8) % 8 == 0 ? 700 : 6;
    const std::size_t length = std::min<std::size_t>(1 + (cut >> 16) % most, stream.size() - at);
    const auto piece = stream.subspan(at, length);
    const std::vector<Status> more = pieces.feed(piece);
    found.insert(found.end(), more.begin(), more.end());

    const QString line = trafficLogLine(piece);
    const qsizetype n = qsizetype(length);
    FUZZ_CHECK(line.size() == std::max<qsizetype>(48, 3 * n) + 1 + n);
    at += length;
  }
  FUZZ_CHECK(found == all);

  // After a reset nothing of the earlier stream completes a frame.
  pieces.reset();
  if (!stream.empty()) {
    const std::size_t tail = std::min<std::size_t>(4, stream.size());
    FUZZ_CHECK(pieces.feed(stream.last(tail)).empty());
  }
  return 0;
}
