// The start-up banner on the display, and the about window's effect on the
// main window.
#include "support/StationHarness.h"

namespace {

class StartupBannerTest : public StationTest {
 protected:
  void tick() {
    run([this] { station.panel().banner().tick(); });
  }
};

TEST_F(StartupBannerTest, SpellsTheCallSignThenStops) {
  const StartupBanner& banner = station.panel().banner();
  EXPECT_TRUE(banner.isRunning());
  EXPECT_EQ(banner.intervalMs(), 300);
  EXPECT_EQ(panel.displayText(), " Z            ");
  const QStringList spelled = {" ZE           ", " ZEB          ", " ZEBL    ", " ZEBLO  "};
  for (const QString& text : spelled) {
    tick();
    EXPECT_EQ(panel.displayText(), text);
  }
  EXPECT_FALSE(banner.isRunning());
  tick();
  EXPECT_EQ(panel.displayText(), " ZEBLO  ");
}

TEST_F(StartupBannerTest, FreezesOnceAPortIsChosen) {
  tick();
  connectBand();
  tick();
  tick();
  EXPECT_EQ(panel.displayText(), "go \"CSQ\" ");
  EXPECT_TRUE(station.panel().banner().isRunning());
}

TEST_F(StartupBannerTest, AboutWindowDisablesTheMainWindowUntilItGoes) {
  int focus = 0;
  panel.focusSignalLamp.connect([&] { ++focus; });
  actions.showAbout();
  EXPECT_FALSE(panel.mainWindowEnabled());
  EXPECT_TRUE(panel.aboutVisible());
  actions.closeAbout();
  EXPECT_TRUE(panel.mainWindowEnabled());
  EXPECT_FALSE(panel.aboutVisible());
  EXPECT_EQ(focus, 1);
  actions.showAbout();
  actions.aboutClosedBySystem();
  EXPECT_TRUE(panel.mainWindowEnabled());
  EXPECT_EQ(focus, 1);
}

}  // namespace
