// What the program remembers between runs: a first run as if it remembered
// nothing, and a second run that finds the band, the selectors, the layout,
// the port and the VFO frequency where the first left them.
#include "app/Settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "support/StationHarness.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  std::unique_ptr<QSettings> settings() {
    return std::make_unique<QSettings>(dir.path() + "/ribscan.conf", QSettings::IniFormat);
  }
  static void acknowledgeTuning(StationHarness& h) {
    h.port.receive(std::vector<std::uint8_t>(StatTuneAck.begin(), StatTuneAck.end()));
  }
  QTemporaryDir dir;
};

// The panel as the operator sees it, in one line.
QString panelLine(PanelState& p) {
  return QStringLiteral("uhf=%1 sq=%2 if=%3 step=%4 shift=%5 speed=%6 power=%7 log=%8")
      .arg(p.uhfSelected())
      .arg(p.squelch.position())
      .arg(p.ifWidth.position())
      .arg(p.step.position())
      .arg(p.shift.position())
      .arg(p.scanSpeed.position())
      .arg(p.power.position())
      .arg(p.logShown());
}

TEST_F(SettingsTest, AFirstRunStartsAsIfNothingWereRemembered) {
  StationHarness plain;
  StationHarness remembering;
  auto s = settings();
  SettingsKeeper keeper(remembering.station, *s, readSettings(*s));
  EXPECT_EQ(panelLine(remembering.panel), panelLine(plain.panel));
  plain.connectBand();
  remembering.connectBand();
  plain.actions.enterCarrierSquelch();
  remembering.actions.enterCarrierSquelch();
  EXPECT_EQ(remembering.port.calls, plain.port.calls);
}

TEST_F(SettingsTest, ASecondRunFindsWhatTheFirstLeft) {
  {
    StationHarness first;
    auto s = settings();
    SettingsKeeper keeper(first.station, *s, readSettings(*s));
    first.connectBand(false);  // VHF, on COM2
    first.actions.setStep(1);
    first.actions.setScanSpeed(2);
    first.actions.toggleLog();
    first.actions.enterCarrierSquelch();
    acknowledgeTuning(first);
    first.actions.stepUp();  // 145.5 + 1 MHz
    acknowledgeTuning(first);
    first.actions.setSquelch(3);
    first.actions.setIfWidth(2);
    first.actions.closePort();
  }
  StationHarness second;
  auto s = settings();
  const StoredSettings stored = readSettings(*s);
  EXPECT_EQ(stored.port, "COM2");
  SettingsKeeper keeper(second.station, *s, stored);
  // The program's own choices are back at once; the radio's wait for it.
  EXPECT_EQ(panelLine(second.panel).toStdString(),
            "uhf=0 sq=1 if=0 step=1 shift=3 speed=2 power=1 log=1");

  second.panel.portEntries.set(portEntriesNamed({"COM1", "COM2"}));
  second.actions.choosePort("COM2", 1);
  second.port.clear();
  second.actions.enterCarrierSquelch();
  EXPECT_EQ(second.radio.tunedRxHz(), 146500000u);
  // The squelch and IF width go to the radio after its answer, not before.
  const QStringList& calls = second.port.calls;
  const QString squelch = "write " + StationHarness::hex(MsgSquelch[3]);
  const QString ifWidth = "write " + StationHarness::hex(MsgIfWidth[2]);
  EXPECT_FALSE(calls.contains(squelch)) << calls;
  EXPECT_FALSE(calls.contains(ifWidth)) << calls;
  acknowledgeTuning(second);
  EXPECT_EQ(panelLine(second.panel).toStdString(),
            "uhf=0 sq=3 if=2 step=1 shift=3 speed=2 power=1 log=1");
  EXPECT_TRUE(calls.contains(squelch)) << calls;
  EXPECT_TRUE(calls.contains(ifWidth)) << calls;
  // A step up goes by the step remembered, not the connection's own.
  second.actions.stepUp();
  EXPECT_EQ(second.radio.tunedRxHz(), 147500000u);
}

TEST_F(SettingsTest, ValuesAnotherProgramBrokeAreLeftOut) {
  {
    auto s = settings();
    s->setValue("radio/band", "HF");
    s->setValue("radio/vfoHz", "lots");
    s->setValue("selectors/step", 9);
    s->setValue("selectors/squelch", -1);
    s->setValue("selectors/power", 2);
  }
  auto s = settings();
  const StoredSettings stored = readSettings(*s);
  EXPECT_FALSE(stored.uhf);
  EXPECT_FALSE(stored.vfoHz);
  EXPECT_FALSE(stored.step);
  EXPECT_FALSE(stored.squelch);
  EXPECT_EQ(stored.power, 2);
}

}  // namespace
