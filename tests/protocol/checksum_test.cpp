#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "protocol/FrameBuilders.h"
#include "protocol/Checksum.h"

namespace {

// A plain bitwise CRC-8: reflected polynomial CF, initial 0, no final XOR.
std::uint8_t bitwiseCrc8(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t crc = 0;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint8_t>((crc >> 1) ^ 0xCF) : crc >> 1;
  }
  return crc;
}

std::uint8_t checksum(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint8_t>(
      frameChecksum(bytes.data(), static_cast<int>(bytes.size()), CrcStart) >> 8);
}

class Crc : public ::testing::Test {
 protected:
  void SetUp() override { buildCrcTable(CrcSeed); }
};

TEST_F(Crc, PayloadsGiveTheirChecksumBytes) {
  struct Case {
    std::vector<std::uint8_t> payload;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x00}, 0x00}, {{0x01, 0x02, 0x00, 0x40}, 0x9E},
      {{0x00, 0x00, 0x00, 0x1E}, 0x57}, {{0x05, 0x01, 0x01, 0x57}, 0xDA},
      {{0x00, 0x01, 0x3F, 0x56}, 0xC7}, {{0x03, 0x24, 0x40, 0x3F}, 0xF7},
      {{0x02, 0x24, 0x40, 0x3F}, 0x21}, {{0xFF, 0xFF, 0xFF, 0xFF}, 0x4D},
      {{0x01}, 0x99},                   {{0x80}, 0xCF},
      {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x2F},
      {{0xF5, 0x11, 0x20, 0x00, 0x02, 0x00}, 0x43},
  };
  for (const auto& c : cases) EXPECT_EQ(checksum(c.payload), c.expected);
}

TEST_F(Crc, StatesOfTheCsqFrameAndZeroPayload) {
  const std::uint8_t payload[] = {0x01, 0x02, 0x00, 0x40};
  std::uint16_t state = CrcStart;
  const std::uint16_t expected[] = {0x99FF, 0xC4FF, 0xA2FF, 0x9EFF};
  for (int i = 0; i < 4; ++i) {
    state = crcStep(payload[i], state);
    EXPECT_EQ(state, expected[i]);
  }
  const std::uint8_t zeros[4] = {};
  EXPECT_EQ(frameChecksum(zeros, 4, CrcStart), 0x00FF);
}

TEST_F(Crc, EveryStoredFrameCarriesItsOwnChecksum) {
  std::vector<Frame> frames = {MsgCsqMode,    MsgReset,       StatGoCsq,     MsgModelQuery,
                               MsgLampOn,     MsgLampOff,     MsgKeyLightOn, MsgKeyLightOff,
                               StatTuneAck,   StatSignalOn,   StatSignalOff, MsgPttOn,
                               MsgPttOff};
  frames.insert(frames.end(), MsgSquelch.begin(), MsgSquelch.end());
  frames.insert(frames.end(), MsgIfWidth.begin(), MsgIfWidth.end());
  ASSERT_EQ(frames.size(), 20u);
  for (const Frame& f : frames) EXPECT_EQ(withChecksum(f[0], f[1], f[2], f[3]), f);
  EXPECT_NE(MsgModelFollowUp[6], checksum({MsgModelFollowUp.begin(), MsgModelFollowUp.end() - 1}));
}

TEST_F(Crc, TableMatchesTheBitwiseCrcForEveryByte) {
  const std::uint8_t first16[] = {0x00, 0x99, 0xAD, 0x34, 0xC5, 0x5C, 0x68, 0xF1,
                                  0x15, 0x8C, 0xB8, 0x21, 0xD0, 0x49, 0x7D, 0xE4};
  for (int v = 0; v < 16; ++v) EXPECT_EQ(crcTable[v], first16[v] << 8) << v;
  EXPECT_EQ(crcTable[0xFF], 0xFD00);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(crcTable[v], bitwiseCrc8({static_cast<std::uint8_t>(v)}) << 8) << v;
  }
  // Random payloads agree with the bitwise form as well.
  std::uint32_t seed = 12345;
  for (int n = 0; n < 200; ++n) {
    std::vector<std::uint8_t> p(4);
    for (auto& b : p) b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    EXPECT_EQ(checksum(p), bitwiseCrc8(p));
  }
}

TEST(CrcUnbuilt, ZeroTableGivesStartStateBack) {
  const auto saved = crcTable;
  crcTable.fill(0);
  const std::uint8_t payload[] = {1, 2, 3, 4};
  EXPECT_EQ(frameChecksum(payload, 4, CrcStart), 0x00FF);
  crcTable = saved;
}

}  // namespace
