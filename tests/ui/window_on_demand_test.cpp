// The about, memory and activity windows are made the first time the panel
// shows them, show at once, and are the same windows from then on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/StationHarness.h"
#include "ui/AboutDialog.h"
#include "ui/ActivityWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/WindowOnDemand.h"

namespace {

template <class W>
int windowsOfKind() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<W*>(w)) ++count;
  return count;
}

class WindowsOnDemand : public ::testing::Test, public StationHarness {
 protected:
  std::unique_ptr<AboutDialog> makeAbout() {
    ++made;
    return std::make_unique<AboutDialog>(panel, actions);
  }
  std::unique_ptr<MemoryWindow> makeMemory() {
    ++made;
    return std::make_unique<MemoryWindow>(panel, actions);
  }

  int made = 0;
};

}  // namespace

TEST_F(WindowsOnDemand, AboutWindowIsMadeWhenFirstOpenedAndKept) {
  WindowOnDemand<AboutDialog> about(panel.aboutVisible, [this] { return makeAbout(); });
  EXPECT_EQ(about.window(), nullptr);
  EXPECT_EQ(windowsOfKind<AboutDialog>(), 0);

  actions.showAbout();
  AboutDialog* first = about.window();
  ASSERT_NE(first, nullptr);
  // Shown by the very change that made it.
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(panel.mainWindowEnabled());
  QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(panel.mainWindowEnabled());

  for (int round = 0; round < 2; ++round) {
    actions.showAbout();
    EXPECT_EQ(about.window(), first);
    EXPECT_TRUE(first->isVisible());
    first->close();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(panel.aboutVisible());
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(windowsOfKind<AboutDialog>(), 1);
}

TEST_F(WindowsOnDemand, MemoryWindowIsMadeWhenFirstShownAndKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ChannelTable& table = radio.channelTable();
  table.setDirectory(dir.path());
  table.create();
  table.open();
  panel.memoryWindowTitle.set(QStringLiteral("channel.dbf"));

  WindowOnDemand<MemoryWindow> memory(panel.memoryWindowVisible, [this] { return makeMemory(); });
  EXPECT_EQ(memory.window(), nullptr);
  // Hiding a window never made makes none.
  actions.hideMemoryWindow();
  EXPECT_EQ(memory.window(), nullptr);

  actions.toggleMemoryWindow();
  MemoryWindow* first = memory.window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), QStringLiteral("channel.dbf"));
  actions.toggleMemoryWindow();
  EXPECT_FALSE(first->isVisible());
  actions.toggleMemoryWindow();
  EXPECT_EQ(memory.window(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(windowsOfKind<MemoryWindow>(), 1);
}

TEST_F(WindowsOnDemand, ActivityWindowIsPlacedByItsMakerBeforeItFirstShows) {
  const QPoint place(123, 77);
  bool shownWhenMade = true;
  WindowOnDemand<ActivityWindow> activity(panel.activityVisible, [&] {
    ++made;
    auto window = std::make_unique<ActivityWindow>(panel, actions);
    // Where the last run left it: it must not have shown anywhere else yet.
    shownWhenMade = window->isVisible();
    window->move(place);
    return window;
  });
  EXPECT_EQ(activity.window(), nullptr);
  EXPECT_EQ(windowsOfKind<ActivityWindow>(), 0);

  actions.toggleActivityWindow();
  ActivityWindow* first = activity.window();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(shownWhenMade);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->pos(), place);
  actions.closeActivityWindow();
  EXPECT_FALSE(first->isVisible());
  actions.toggleActivityWindow();
  EXPECT_EQ(activity.window(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(windowsOfKind<ActivityWindow>(), 1);
}

TEST_F(WindowsOnDemand, ShowingAfterTheMakerHasGoneMakesNothing) {
  {
    WindowOnDemand<AboutDialog> about(panel.aboutVisible, [this] { return makeAbout(); });
    actions.showAbout();
    actions.closeAbout();
  }
  EXPECT_EQ(windowsOfKind<AboutDialog>(), 0);
  // The panel still tells the listener left behind; it does nothing.
  actions.showAbout();
  EXPECT_TRUE(panel.aboutVisible());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(windowsOfKind<AboutDialog>(), 0);
}
