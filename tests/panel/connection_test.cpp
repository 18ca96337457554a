// Choosing a port connects in the chosen band; "close", closing the main
// window and losing the device return to the unconnected panel.
#include <functional>

#include "support/StationHarness.h"

namespace {

class Connection : public StationTest {
 protected:
  void choose(int index, const QString& typed = QString()) {
    panel.portEntries.set(portEntriesNamed({"COM1", "COM2", "COM3"}));
    actions.choosePort(index >= 0 ? panel.portEntries()[index].caption : typed, index);
  }
};

TEST_F(Connection, BothBandsLoadTheirRows) {
  struct Case {
    bool uhf;
    std::uint32_t low, high, freq;
    std::uint16_t base;
    const char* title;
  };
  const Case cases[] = {
      {true, 403000000, 470000000, 433000000, 60000, "GM1200 scanner UHF 403-470 MHz"},
      {false, 136000000, 178000000, 145500000, 16480, "GM1200 scanner VHF 136-178 MHz"},
  };
  for (const auto& c : cases) {
    StationHarness h;
    h.actions.setStep(0);  // "10M" before connecting
    h.actions.chooseBand(c.uhf);
    h.panel.portEntries.set(portEntriesNamed({"COM1", "COM2"}));
    h.actions.choosePort("COM2", 1);
    EXPECT_EQ(h.radio.band().lowHz, c.low);
    EXPECT_EQ(h.radio.band().highHz, c.high);
    EXPECT_EQ(h.radio.band().channelBase, c.base);
    EXPECT_EQ(h.radio.rxHz(), c.freq);
    EXPECT_EQ(h.radio.txHz(), c.freq);
    EXPECT_EQ(h.radio.stepHz(), 25000u);
    EXPECT_EQ(h.panel.step.position(), 0);
    EXPECT_EQ(h.panel.windowTitle(), c.title);
    EXPECT_EQ(h.panel.displayText(), "go \"CSQ\" ");
    EXPECT_EQ(crcTable[1], 0x9900);
    EXPECT_EQ(h.port.calls, (QStringList{"port COM2", "open COM2", "sleep 1", "dtr 0"}));
    EXPECT_TRUE(h.port.written().isEmpty());
    const PanelState& p = h.panel;
    EXPECT_TRUE(p.closeVisible());
    EXPECT_FALSE(p.bandChoiceVisible());
    EXPECT_FALSE(p.portSelectorEnabled());
    EXPECT_TRUE(p.toolbarEnabled());
    for (const SelectorState* s : {&p.squelch, &p.ifWidth, &p.shift, &p.power})
      EXPECT_TRUE(s->enabled());
  }
}

TEST_F(Connection, AConnectionHandsTheKeyboardFocusToTheWindow) {
  int requests = 0;
  panel.focusMainWindow.connect([&] { ++requests; });
  port.failOpen = true;
  choose(0);
  EXPECT_EQ(requests, 0);
  port.failOpen = false;
  choose(0);
  EXPECT_EQ(requests, 1);
}

TEST_F(Connection, FailingOpenLeavesTheMixedStateAndTheTitleGrows) {
  port.failOpen = true;
  choose(2);
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_EQ(prompter.boxes[0], "error : Unable to open com port (win error code: 2)");
  EXPECT_FALSE(panel.bandChoiceVisible());
  EXPECT_TRUE(panel.portSelectorEnabled());
  EXPECT_FALSE(panel.closeVisible());
  EXPECT_FALSE(panel.toolbarEnabled());
  EXPECT_EQ(panel.displayText(), " Z            ");
  EXPECT_EQ(radio.stepHz(), 0u);
  choose(2);
  EXPECT_EQ(panel.windowTitle(), "GM1200 scanner UHF 403-470 MHz UHF 403-470 MHz");
}

TEST_F(Connection, ErrorBoxesCarryTheApplicationTitle) {
  station.setApplicationTitle("Ribscan");
  port.failOpen = true;
  choose(0);
  EXPECT_EQ(prompter.boxes,
            QStringList{"error Ribscan: Unable to open com port (win error code: 2)"});
}

TEST_F(Connection, TypedTextThatNamesNoEntryOpensThePortItHolds) {
  choose(-1, "zz");
  EXPECT_EQ(panel.portChoice().text, "");
  EXPECT_EQ(panel.portChoice().index, -1);
  EXPECT_EQ(port.calls.first(), "open COM1");
}

TEST_F(Connection, FailingDtrLeavesThePortOpenAndTheWindowUnconnected) {
  port.failDtr = true;
  choose(0);
  EXPECT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(port.isOpen());
  EXPECT_FALSE(panel.closeVisible());
  port.failDtr = false;
  choose(1);  // the next choice closes it first
  EXPECT_TRUE(port.calls.contains("close"));
  EXPECT_TRUE(panel.closeVisible());
}

TEST_F(Connection, CloseDrivesTheLinesLowFirstAndClosesLast) {
  choose(0);
  actions.toggleLog();  // log pane shown
  actions.setShift(2);  // -0.6 MHz
  radio.setVfo(433100000, 433100000);
  port.clear();
  actions.closePort();
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "close"}));
  EXPECT_EQ(panel.displayText(), "   comm   ");
  EXPECT_TRUE(panel.portSelectorEnabled());
  EXPECT_EQ(panel.portChoice(), PortChoice{});
  EXPECT_TRUE(panel.bandChoiceVisible());
  EXPECT_TRUE(panel.uhfSelected());
  EXPECT_FALSE(panel.closeVisible());
  EXPECT_FALSE(panel.toolbarEnabled());
  EXPECT_TRUE(panel.logShown());
  EXPECT_EQ(radio.rxHz(), 433100000u);
  EXPECT_EQ(radio.shiftHz(), -600000);
  EXPECT_EQ(panel.windowTitle(), "GM1200 scanner UHF 403-470 MHz");
}

TEST_F(Connection, ClosingTheMainWindowReleasesTheLinesAndEndsEvenWhenTheyFail) {
  actions.closeMainWindow();
  EXPECT_TRUE(port.calls.isEmpty());
  choose(0);
  port.clear();
  actions.closeMainWindow();
  EXPECT_EQ(port.calls, (QStringList{"dtr 0", "rts 0", "close"}));
  EXPECT_TRUE(port.written().isEmpty());

  choose(0);
  port.clear();
  port.failDtr = port.failRts = true;
  actions.closeMainWindow();
  EXPECT_EQ(port.calls, (QStringList{"close"}));
  EXPECT_FALSE(port.isOpen());
}

TEST_F(Connection, LosingTheDeviceShowsOneBoxAndTheUnconnectedWindow) {
  choose(0);
  actions.toggleScan();
  port.cts(true);
  port.clear();
  port.lose("The serial device /dev/ttyUSB0 has gone");
  EXPECT_EQ(prompter.boxes, (QStringList{"error : The serial device /dev/ttyUSB0 has gone"}));
  EXPECT_TRUE(panel.portSelectorEnabled());
  EXPECT_FALSE(panel.toolbarEnabled());
  EXPECT_FALSE(panel.busyLamp());
  EXPECT_FALSE(radio.isBusy());
  EXPECT_FALSE(radio.isScanning());
  EXPECT_TRUE(port.calls.isEmpty());
  choose(1);
  EXPECT_TRUE(panel.closeVisible());
}

TEST_F(Connection, CloseAndALostDeviceLeaveNothingStale) {
  const struct {
    const char* name;
    std::function<void(StationHarness&)> end;
  } ways[] = {
      {"close", [](StationHarness& h) { h.actions.closePort(); }},
      {"device lost", [](StationHarness& h) { h.port.lose("The serial device has gone"); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    StationHarness h;
    h.station.setApplicationTitle("Ribscan");
    h.connectBand();
    h.run([&] { h.radio.tuneTo(433025000, 433025000, RadioMode::Vfo); });
    h.port.receive({0x01, 0x00, 0x01, 0x1D, 0xDC});  // a signal
    h.actions.togglePtt();
    h.port.cts(true);
    h.port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});  // transmitting, power pending
    ASSERT_TRUE(h.radio.isPowerPending());
    ASSERT_EQ(h.panel.displayColor(), Colors::fuchsia);

    way.end(h);
    EXPECT_FALSE(h.panel.signalLamp());
    EXPECT_FALSE(h.panel.transmitLamp());
    EXPECT_FALSE(h.panel.pttPressed());
    EXPECT_EQ(h.panel.applicationTitle(), "Ribscan");
    EXPECT_EQ(h.panel.displayColor(), Colors::lime);
    EXPECT_FALSE(h.radio.isSignalPresent());
    EXPECT_FALSE(h.radio.isPttOn());
    EXPECT_FALSE(h.radio.isPowerPending());

    // The next connection sends nothing left over from this one.
    h.port.clear();
    h.actions.choosePort("COM1", 0);
    EXPECT_TRUE(h.panel.closeVisible());
    EXPECT_TRUE(h.port.written().isEmpty()) << h.port.written();
  }
}

TEST_F(Connection, TermTogglesTheLogPaneAndKeepsItsLines) {
  choose(0);
  port.receive({0x41});
  const QStringList lines = panel.trafficLog.lines();
  actions.toggleLog();
  EXPECT_TRUE(panel.logShown());
  actions.toggleLog();
  EXPECT_FALSE(panel.logShown());
  EXPECT_EQ(panel.trafficLog.lines(), lines);
}

}  // namespace
