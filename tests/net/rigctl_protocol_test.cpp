// Hamlib's rigctld protocol over the radio: what each command does to the
// radio and what it answers, in the default and the extended protocol.
#include <QTest>

#include "net/RigctlProtocol.h"
#include "support/StationHarness.h"

namespace {

class RigctlProtocolTest : public StationTest {
 protected:
  void SetUp() override { connectBand(); }
  // One line as a client sends it; the reply as the client reads it.
  QString ask(const QString& line) {
    RigctlProtocol::Reply reply;
    run([&] { reply = protocol.execute(line.toLatin1(), keyed); });
    closed = reply.close;
    return QString::fromLatin1(reply.text);
  }
  RigctlProtocol protocol{radio};
  bool keyed = false;
  bool closed = false;
};

TEST_F(RigctlProtocolTest, FrequencyIsSetOnTheRasterAndReadBack) {
  const struct {
    const char* line;
    const char* reply;
    const char* sent;  // the receive tuning frame, "" for none
  } cases[] = {
      {"F 433050000.000000", "RPRT 0\n", "03 24 48 3F 81"},
      {"F 433052000", "RPRT 0\n", "03 24 48 3F 81"},  // 2 kHz off: rounded down
      {"F 433053200", "RPRT 0\n", "03 24 49 3F E8"},  // nearer the next channel
      {"\\set_freq 433050000", "RPRT 0\n", "03 24 48 3F 81"},
      {"F 145500000", "RPRT -1\n", ""},  // outside the band
      {"F 470000000", "RPRT -1\n", ""},
      {"F abc", "RPRT -1\n", ""},
      {"F -5", "RPRT -1\n", ""},
      {"F", "RPRT -1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    port.clear();
    EXPECT_EQ(ask(c.line), c.reply);
    const QStringList w = port.written();
    if (*c.sent) {
      ASSERT_EQ(w.size(), 2);
      EXPECT_EQ(w[0], c.sent);
    } else {
      EXPECT_TRUE(w.isEmpty()) << w;
    }
  }
  // What the radio is tuned to; the window shows it once acknowledged.
  ask("F 433050000");
  EXPECT_EQ(ask("f"), "433050000\n");
  EXPECT_EQ(ask("\\get_freq"), "433050000\n");
  port.receive({0x00, 0x00, 0x00, 0x1E, 0x57});
  EXPECT_EQ(panel.displayText(), "433.0500");
}

TEST_F(RigctlProtocolTest, TheTransmitFrequencyFollowsTheShiftAndSplitIsTheShift) {
  ask("F 433050000");
  EXPECT_EQ(ask("i"), "433050000\n");
  EXPECT_EQ(ask("s"), "0\nVFOA\n");
  port.clear();
  EXPECT_EQ(ask("I 432450000.000000"), "RPRT 0\n");  // -0.6 MHz
  EXPECT_EQ(port.written(), (QStringList{"03 24 48 3F 81", "02 23 E8 3F 5C"}));
  EXPECT_EQ(panel.shift.position(), 2);
  EXPECT_EQ(ask("i"), "432450000\n");
  EXPECT_EQ(ask("s"), "1\nVFOB\n");
  EXPECT_EQ(ask("I 432000000"), "RPRT -1\n");  // no shift of the radio gets there
  EXPECT_EQ(ask("S 0 VFOA"), "RPRT 0\n");
  EXPECT_EQ(panel.shift.position(), 3);
  // Split on is taken, and changes nothing until a transmit frequency (I)
  // brings the shift that makes it real.
  port.clear();
  EXPECT_EQ(ask("S 1 VFOB"), "RPRT 0\n");
  EXPECT_TRUE(port.written().isEmpty()) << port.written();
  EXPECT_EQ(panel.shift.position(), 3);
  EXPECT_EQ(ask("s"), "0\nVFOA\n");
  EXPECT_EQ(ask("S 2 VFOB"), "RPRT -1\n");
}

TEST_F(RigctlProtocolTest, PttIsThePttButtonsDeferredPowerFrameIncluded) {
  EXPECT_EQ(ask("t"), "0\n");
  port.clear();
  EXPECT_EQ(ask("T 1"), "RPRT 0\n");
  EXPECT_TRUE(keyed);
  EXPECT_EQ(ask("t"), "1\n");
  EXPECT_EQ(ask("T 1"), "RPRT 0\n");  // already keyed: nothing more goes out
  EXPECT_EQ(port.written(), QStringList{"05 01 01 57 DA"});
  port.cts(true);
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  port.cts(false);
  EXPECT_TRUE(panel.transmitLamp());
  EXPECT_TRUE(port.written().contains("00 01 1E 56 E9"));
  port.clear();
  EXPECT_EQ(ask("\\set_ptt 0"), "RPRT 0\n");
  EXPECT_FALSE(keyed);
  EXPECT_EQ(port.written(), QStringList{"05 01 00 57 B3"});
  EXPECT_EQ(ask("T 7"), "RPRT -1\n");
}

TEST_F(RigctlProtocolTest, ModeIsFmAndThePassbandIsTheIfWidth) {
  EXPECT_EQ(ask("m"), "FM\n25000\n");
  const struct {
    const char* line;
    const char* reply;
    int ifWidth;
  } cases[] = {
      {"M FM 12500", "RPRT 0\n", 2}, {"M FM 20000", "RPRT 0\n", 1}, {"M FM 15000", "RPRT 0\n", 2},
      {"M FM 0", "RPRT 0\n", 2},     {"M FM -1", "RPRT 0\n", 2},    {"M USB 2400", "RPRT -11\n", 2},
      {"M XYZ 0", "RPRT -1\n", 2},   {"M FM abc", "RPRT -1\n", 2},  {"M FM 30000", "RPRT 0\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ask(c.line), c.reply);
    EXPECT_EQ(panel.ifWidth.position(), c.ifWidth);
  }
  EXPECT_EQ(ask("m"), "FM\n25000\n");
  EXPECT_EQ(ask("\\get_lock_mode"), "0\n");
}

TEST_F(RigctlProtocolTest, SquelchAndPowerLevelsMapOntoTheSelectors) {
  const struct {
    const char* line;
    const char* reply;
    const char* frame;
  } cases[] = {
      {"L SQL 0.000000", "RPRT 0\n", "00 0A 00 56 B4"},
      {"L SQL 1.0", "RPRT 0\n", "00 0A 3F 56 E9"},
      {"L SQL 0.5", "RPRT 0\n", "00 0A 21 56 9A"},
      {"L RFPOWER 0.25", "RPRT 0\n", "00 01 1E 56 E9"},
      {"L RFPOWER 0", "RPRT 0\n", "00 01 01 56 F3"},
      {"L SQL 1.5", "RPRT -1\n", ""},
      {"L SQL x", "RPRT -1\n", ""},
      {"L STRENGTH 5", "RPRT -11\n", ""},
      {"L FOO 1", "RPRT -1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    port.clear();
    EXPECT_EQ(ask(c.line), c.reply);
    EXPECT_EQ(port.written(), *c.frame ? QStringList{c.frame} : QStringList{});
  }
  EXPECT_EQ(ask("l SQL"), "0.523810\n");  // level 21 of 3F
  EXPECT_EQ(panel.squelch.position(), 2);
  EXPECT_EQ(ask("l RFPOWER"), "0.015873\n");  // level 1 of 63
  EXPECT_EQ(panel.power.position(), 0);
  EXPECT_EQ(ask("l STRENGTH"), "RPRT -11\n");
  EXPECT_EQ(ask("l FOO"), "RPRT -1\n");
}

TEST_F(RigctlProtocolTest, TheWindowsChangesAreWhatTheClientReads) {
  actions.setSquelch(3);
  actions.setIfWidth(1);
  actions.stepUp();
  EXPECT_EQ(ask("l SQL"), "0.000000\n");
  EXPECT_EQ(ask("m"), "FM\n20000\n");
  EXPECT_EQ(ask("f"), "433025000\n");
  port.receive({0x01, 0x00, 0x01, 0x1D, 0xDC});
  EXPECT_EQ(ask("\\get_dcd"), "1\n");
}

TEST_F(RigctlProtocolTest, ExtendedResponsesWithEachSeparator) {
  ask("F 433050000");
  const struct {
    const char* line;
    const char* reply;
  } cases[] = {
      {"+f", "get_freq:\nFrequency: 433050000\nRPRT 0\n"},
      {";f", "get_freq:;Frequency: 433050000;RPRT 0\n"},
      {"|f", "get_freq:|Frequency: 433050000|RPRT 0\n"},
      {",f", "get_freq:,Frequency: 433050000,RPRT 0\n"},
      {"+F 433050000", "set_freq: 433050000\nRPRT 0\n"},
      {";F 433050000", "set_freq: 433050000;RPRT 0\n"},
      {"+m", "get_mode:\nMode: FM\nPassband: 25000\nRPRT 0\n"},
      {"+\\get_dcd", "get_dcd:\nDCD: 0\nRPRT 0\n"},
      {"+l SQL", "get_level: SQL\n0.619048\nRPRT 0\n"},
      {"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
      {"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
      {"+F abc", "set_freq: abc\nRPRT -1\n"},
      {"+\\chk_vfo", "ChkVFO: 0\n"},
      {"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(c.line), c.reply) << c.line;
}

TEST_F(RigctlProtocolTest, WhatTheRadioCannotDoIsRefusedNeverPretended) {
  const struct {
    const char* line;
    const char* reply;
  } cases[] = {
      {"J 100", "RPRT -11\n"},       {"\\reset 1", "RPRT -11\n"}, {"U MUTE 1", "RPRT -11\n"},
      {"xyz", "RPRT -1\n"},          {"\\foo", "RPRT -1\n"},      {"9", "RPRT -1\n"},
      {"V VFOZ", "RPRT -1\n"},       {"V VFOB", "RPRT 0\n"},      {"v", "VFOA\n"},
      {"\\chk_vfo", "0\n"},          {"\\get_powerstat", "1\n"},  {"", ""},
      {"\x01\x02\xff", "RPRT -1\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(QString::fromLatin1(c.line)), c.reply) << c.line;
  EXPECT_TRUE(ask("_").startsWith("ribscan"));
  EXPECT_TRUE(ask("\\dump_caps").endsWith("RPRT 0\n"));
  EXPECT_EQ(ask("q"), "RPRT 0\n");
  EXPECT_TRUE(closed);
}

TEST_F(RigctlProtocolTest, StateDumpTellsTheRangesModesAndLevels) {
  const QStringList lines = ask("\\dump_state").split('\n');
  ASSERT_GT(lines.size(), 30);
  EXPECT_EQ(lines[0], "1");  // protocol version, key=value lines follow
  EXPECT_EQ(lines[3], "136000000.000000 178000000.000000 0x20 -1 -1 0x3 0x0");
  EXPECT_EQ(lines[4], "403000000.000000 470000000.000000 0x20 -1 -1 0x3 0x0");
  EXPECT_EQ(lines[5], "0 0 0 0 0 0 0");
  EXPECT_TRUE(lines.contains("0x1020")) << "get and set level: SQL and RFPOWER";
  EXPECT_TRUE(lines.contains("ptt_type=0x1"));
  EXPECT_EQ(lines[lines.size() - 2], "done");
}

TEST_F(RigctlProtocolTest, ABusyBusOrAClosedPortIsAnErrorReplyNotABox) {
  port.cts(true);
  port.clear();
  EXPECT_EQ(ask("F 433050000"), "RPRT -14\n");
  EXPECT_TRUE(port.written().isEmpty());
  EXPECT_TRUE(prompter.boxes.isEmpty());
  port.cts(false);
  actions.closePort();
  port.clear();
  EXPECT_EQ(ask("F 433050000"), "RPRT -6\n");
  EXPECT_EQ(ask("T 1"), "RPRT -6\n");
  EXPECT_TRUE(port.calls.isEmpty());
  EXPECT_TRUE(prompter.boxes.isEmpty());
}

}  // namespace
