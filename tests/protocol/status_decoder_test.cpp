// The status frames in the byte stream of the line, however the reads cut it.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/Checksum.h"
#include "protocol/FrameBuilders.h"
#include "protocol/StatusDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reads = std::vector<Bytes>;

Bytes bytesOf(const Frame& f) { return Bytes(f.begin(), f.end()); }

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Status> decode(const Reads& reads) {
  StatusDecoder decoder;
  std::vector<Status> found;
  for (const Bytes& read : reads) {
    const auto now = decoder.feed(read);
    found.insert(found.end(), now.begin(), now.end());
  }
  return found;
}

// Written out as the radio sends them, not taken from the program's own
// table of frames: a wrong byte there must not decode here.
const struct {
  Frame frame;
  Status status;
} kStatusFrames[] = {
    {{0x01, 0x00, 0x01, 0x1D, 0xDC}, Status::SignalOn},
    {{0x01, 0x00, 0x00, 0x1D, 0xB5}, Status::SignalOff},
    {{0x05, 0x01, 0x01, 0x57, 0xDA}, Status::PttOn},
    {{0x05, 0x01, 0x00, 0x57, 0xB3}, Status::PttOff},
    {{0x00, 0x00, 0x00, 0x1E, 0x57}, Status::TuneAck},
    {{0x00, 0x00, 0x05, 0x3B, 0x0D}, Status::GoCsq},
};

TEST(StatusDecoder, EveryStatusFrameIsFoundWhereverTheReadsCutIt) {
  for (const auto& s : kStatusFrames) {
    const Bytes frame = bytesOf(s.frame);
    for (std::size_t cut = 0; cut <= frame.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "frame " << int(frame[0]) << " cut at " << cut);
      const Reads reads{Bytes(frame.begin(), frame.begin() + cut),
                        Bytes(frame.begin() + cut, frame.end())};
      EXPECT_EQ(decode(reads), std::vector<Status>{s.status});
    }
    // A byte at a time, as a slow line hands them over.
    Reads single;
    for (std::uint8_t b : frame) single.push_back({b});
    EXPECT_EQ(decode(single), std::vector<Status>{s.status});
  }
}

TEST(StatusDecoder, FramesAmongOtherBytes) {
  const struct {
    const char* name;
    Reads reads;
    std::vector<Status> found;
  } cases[] = {
      {"two frames in one read, in their order",
       {join({bytesOf(StatSignalOff), bytesOf(StatSignalOn)})},
       {Status::SignalOff, Status::SignalOn}},
      {"after other bytes",
       {join({{0x22, 0x33, 0x44, 0x55, 0x66, 0x01}, bytesOf(StatSignalOn)})},
       {Status::SignalOn}},
      {"after the echo of a tuning pair, split",
       {{0x03, 0x24, 0x40, 0x3F, 0xF7, 0x02, 0x24},
        {0x40, 0x3F, 0x21, 0x00, 0x00},
        {0x00, 0x1E, 0x57}},
       {Status::TuneAck}},
      {"cut short", {{0x01, 0x00, 0x01, 0x1D}}, {}},
      {"one byte wrong", {{0x01, 0x00, 0x01, 0x1D, 0xDD}}, {}},
      // The bytes of a recognised frame are spent: its tail and the next
      // read do not make a second one.
      {"no byte counts twice", {join({bytesOf(StatGoCsq)}), {0x00, 0x00, 0x05}}, {Status::GoCsq}},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.reads), c.found) << c.name;
}

TEST(StatusDecoder, NothingCarriesOverAReset) {
  StatusDecoder decoder;
  EXPECT_TRUE(decoder.feed(Bytes{0x01, 0x00, 0x01}).empty());
  decoder.reset();  // the port closed and opened again
  EXPECT_TRUE(decoder.feed(Bytes{0x1D, 0xDC}).empty());
  EXPECT_EQ(decoder.feed(bytesOf(StatSignalOn)), std::vector<Status>{Status::SignalOn});
}

TEST(StatusDecoder, NoTwoFramesOfTheBusMakeAStatusFrameAcrossTheirJoin) {
  // Whatever the program sends comes back as an echo, back to back with the
  // radio's reports: the join of two frames must never read as a report.
  buildCrcTable(CrcSeed);
  std::vector<Bytes> frames{
      bytesOf(MsgCsqMode),     bytesOf(MsgReset),
      bytesOf(MsgModelQuery),  bytesOf(MsgLampOn),
      bytesOf(MsgLampOff),     bytesOf(MsgKeyLightOn),
      bytesOf(MsgKeyLightOff), Bytes(MsgModelFollowUp.begin(), MsgModelFollowUp.end()),
      Bytes{ModelAnswer}};
  for (const auto& s : kStatusFrames) frames.push_back(bytesOf(s.frame));
  for (const Frame& f : MsgSquelch) frames.push_back(bytesOf(f));
  for (const Frame& f : MsgIfWidth) frames.push_back(bytesOf(f));
  for (int level = 0; level <= MaxPowerLevel; ++level)
    frames.push_back(bytesOf(*powerFrame(static_cast<std::uint8_t>(level))));
  for (std::uint32_t hz : {136000000u, 145500000u, 177999999u, 403000000u, 433000000u, 469993750u})
    for (std::uint16_t base : {std::uint16_t(16480), std::uint16_t(60000)})
      for (std::uint8_t kind : {RxTuneKind, TxTuneKind})
        frames.push_back(bytesOf(tuneFrame(kind, hz, base)));

  auto statusOf = [](const Bytes& f) {
    std::vector<Status> own;
    for (const auto& s : kStatusFrames)
      if (f == bytesOf(s.frame)) own.push_back(s.status);
    return own;
  };
  for (const Bytes& a : frames)
    for (const Bytes& b : frames) {
      std::vector<Status> expected = statusOf(a);
      const auto second = statusOf(b);
      expected.insert(expected.end(), second.begin(), second.end());
      ASSERT_EQ(decode({join({a, b})}), expected);
    }
}

}  // namespace
