// Where a status frame counts in a chunk: from the first of its first five
// bytes that equals the frame's first byte, and only when it lies wholly in
// the chunk.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/StatusDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes with(Bytes before, const Frame& f, Bytes after = {}) {
  before.insert(before.end(), f.begin(), f.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

TEST(StatusDecoder, AFrameCountsOnlyWhereItMayStart) {
  const struct {
    const char* name;
    Bytes chunk;
    bool holds;
  } cases[] = {
      {"exact frame", with({}, StatSignalOn), true},
      {"after four other bytes", with({0x22, 0x33, 0x44, 0x55}, StatSignalOn), true},
      {"starting at five", with({0x22, 0x33, 0x44, 0x55, 0x66}, StatSignalOn), false},
      {"an earlier byte equals its first", with({0x01}, StatSignalOn), false},
      {"cut short", {0x01, 0x00, 0x01, 0x1D}, false},
      {"followed by other bytes", with({}, StatSignalOn, {0x77, 0x88}), true},
      {"one byte wrong", {0x01, 0x00, 0x01, 0x1D, 0xDD}, false},
      {"empty", {}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusDecoder::holds(c.chunk, StatSignalOn), c.holds) << c.name;
}

TEST(StatusDecoder, ReportsEachStatusFrameItFinds) {
  const struct {
    const Frame& frame;
    bool StatusReport::*flag;
  } frames[] = {
      {StatSignalOn, &StatusReport::signalOn}, {StatSignalOff, &StatusReport::signalOff},
      {MsgPttOn, &StatusReport::pttOn},        {MsgPttOff, &StatusReport::pttOff},
      {StatTuneAck, &StatusReport::tuneAck},   {StatGoCsq, &StatusReport::goCsq},
  };
  for (const auto& f : frames) {
    const StatusReport report = StatusDecoder::decode(with({}, f.frame));
    for (const auto& other : frames) EXPECT_EQ(report.*other.flag, other.flag == f.flag);
  }
  // The echo of the computer's own tuning frame is none of them.
  const StatusReport none = StatusDecoder::decode(Bytes{0x03, 0x24, 0x40, 0x3F, 0xF7});
  EXPECT_FALSE(none.signalOn || none.signalOff || none.pttOn || none.pttOff || none.tuneAck ||
               none.goCsq);
}

}  // namespace
