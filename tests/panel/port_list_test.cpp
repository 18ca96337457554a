// The port selector's list follows the machine: opening it fills it afresh
// from the ports present, the chosen entry follows its port, and an adapter's
// entry opens the adapter's device whatever it shows.
#include <functional>

#include "support/StationHarness.h"

namespace {

const PortEntry kCom1{"COM1", "COM1"};
const PortEntry kCom2{"COM2", "COM2"};
const PortEntry kSim{"SIM", "SIM"};
const PortEntry kFtdi{"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5-if00-port0",
                      "FT232R USB UART (ttyUSB1)"};
const PortEntry kProlific{"/dev/serial/by-id/usb-Prolific_USB-Serial-if00-port0",
                          "USB-Serial Controller (ttyUSB0)"};

class PortList : public StationTest {
 protected:
  void SetUp() override {
    station.setPortLister([this] {
      ++listings;
      return present;
    });
  }
  QList<PortEntry> present{kCom1, kCom2, kSim};
  int listings = 0;
};

TEST_F(PortList, IsFilledAtOnceAndAfreshEachTimeItOpens) {
  EXPECT_EQ(listings, 1);
  EXPECT_EQ(panel.portEntries(), present);
  present = {kCom1, kCom2, kFtdi, kSim};
  EXPECT_EQ(panel.portEntries().size(), 3) << "nothing is looked up until the list opens";
  actions.openPortList();
  EXPECT_EQ(listings, 2);
  EXPECT_EQ(panel.portEntries(), present);
}

TEST_F(PortList, TheChosenEntryFollowsItsPortAndTheShownTextStays) {
  struct Step {
    const char* what;
    QList<PortEntry> present;
    int index;  // of the chosen entry after the list opened
  };
  const Step steps[] = {
      {"an adapter is plugged in", {kCom1, kCom2, kFtdi, kSim}, 2},
      {"another one sorts before it", {kCom1, kCom2, kProlific, kFtdi, kSim}, 3},
      {"nothing changed", {kCom1, kCom2, kProlific, kFtdi, kSim}, 3},
      {"the chosen one is pulled out", {kCom1, kCom2, kProlific, kSim}, -1},
  };
  present = steps[0].present;
  actions.openPortList();
  // Shown, as the port used last time is at start, but not yet connected.
  actions.suggestPort(kFtdi.name);
  ASSERT_EQ(panel.portChoice(), (PortChoice{kFtdi.caption, 2}));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    present = s.present;
    actions.openPortList();
    EXPECT_EQ(panel.portEntries(), s.present);
    EXPECT_EQ(panel.portChoice(), (PortChoice{kFtdi.caption, s.index}));
  }
}

TEST_F(PortList, AnAdaptersEntryOpensItsDevicePathAndSimKeepsWorkingWhereverItMoved) {
  present = {kCom1, kCom2, kProlific, kFtdi, kSim};
  actions.openPortList();
  const struct {
    const PortEntry& entry;
    int index;
  } choices[] = {{kFtdi, 3}, {kProlific, 2}, {kSim, 4}, {kCom2, 1}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.entry.caption.toStdString());
    port.clear();
    actions.choosePort(c.entry.caption, c.index);
    EXPECT_TRUE(port.calls.contains("port " + c.entry.name)) << port.calls;
    EXPECT_TRUE(port.calls.contains("open " + c.entry.name)) << port.calls;
    EXPECT_EQ(panel.portChoice().text, c.entry.caption);
    actions.closePort();
  }
}

TEST_F(PortList, ASuggestedPortShowsAsItsEntryShowsIt) {
  present = {kCom1, kCom2, kFtdi, kSim};
  actions.openPortList();
  actions.suggestPort(kFtdi.name);
  EXPECT_EQ(panel.portChoice(), (PortChoice{kFtdi.caption, 2}));
  actions.suggestPort(QStringLiteral("/dev/ttyUSB7"));  // not present: no change
  EXPECT_EQ(panel.portChoice(), (PortChoice{kFtdi.caption, 2}));
  EXPECT_TRUE(port.calls.isEmpty()) << "a suggestion connects nothing";
}

}  // namespace
