#include "support/RigFixture.h"

namespace {

class Banner : public RigTest {
 protected:
  void tick() { rig.run([this] { rig.form.Timer3Timer(); }); }
};

TEST_F(Banner, SpellsTheCallSignThenStops) {
  EXPECT_TRUE(rig.Timer3.Enabled());
  EXPECT_EQ(rig.Timer3.Interval(), 300);
  const auto& texts = Form1Actions::bannerTexts();
  EXPECT_EQ(rig.panel.DisplayCaption(), texts[0]);
  for (int k = 1; k < 5; ++k) {
    tick();
    EXPECT_EQ(rig.panel.DisplayCaption(), texts[k]);
  }
  EXPECT_EQ(texts[3].size(), 9);
  EXPECT_EQ(texts[4], " ZEBLO  ");
  EXPECT_FALSE(rig.Timer3.Enabled());
  tick();
  EXPECT_EQ(rig.panel.DisplayCaption(), " ZEBLO  ");
}

TEST_F(Banner, FreezesOnceAPortIsChosen) {
  tick();
  connectBand();
  tick();
  tick();
  EXPECT_EQ(rig.panel.DisplayCaption(), "go \"CSQ\" ");
  EXPECT_TRUE(rig.Timer3.Enabled());
}

TEST_F(Banner, AboutWindowDisablesTheMainWindowUntilItGoes) {
  int focus = 0;
  rig.panel.FocusLamp1.connect([&] { ++focus; });
  rig.run([this] { rig.form.ToolButton6Click(); });
  EXPECT_FALSE(rig.panel.Form1Enabled());
  EXPECT_TRUE(rig.panel.Form2Visible());
  rig.run([this] { rig.form.BitBtn1Click(); });
  EXPECT_TRUE(rig.panel.Form1Enabled());
  EXPECT_FALSE(rig.panel.Form2Visible());
  EXPECT_EQ(focus, 1);
  rig.run([this] { rig.form.ToolButton6Click(); });
  rig.run([this] { rig.form.Form2Closed(); });
  EXPECT_TRUE(rig.panel.Form1Enabled());
}

}  // namespace
