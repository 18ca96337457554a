// The windows' faces come from the system's DejaVu and give the display the
// line height it is laid out for.
#include "widgets/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <cstdlib>
#include <thread>

#include "widgets/FontPreload.h"

TEST(Fonts, FacesAreTheSystemsDejaVu) {
  EXPECT_EQ(QFontInfo(uiFont()).family(), QStringLiteral("DejaVu Sans Condensed"));
  EXPECT_EQ(QFontInfo(toolbarFont()).family(), QStringLiteral("DejaVu Sans Condensed"));
  EXPECT_EQ(QFontInfo(logFont()).family(), QStringLiteral("DejaVu Sans Mono"));
  // The about window's bold italic credit is drawn from the real oblique cut
  // (fonts-dejavu-extra), not slanted by the renderer.
  EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("DejaVu Sans Condensed"))
                  .contains(QStringLiteral("Bold Oblique")));
}

TEST(Fonts, DisplayLineFillsThirteenRows) {
  const QFont font = displayFont();
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Condensed"));
  EXPECT_EQ(QFontMetrics(font).height(), 13);
  // A frequency fits the 48 columns of the main display.
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(QStringLiteral("433.0250")), 48);
}

TEST(Fonts, LogFontIsMonospace) {
  EXPECT_TRUE(QFontInfo(logFont()).fixedPitch());
  EXPECT_EQ(QFontInfo(logFont()).pixelSize(), 11);
}

TEST(Fonts, SmallLabelsStayNarrow) {
  const QFontMetrics metrics(uiFont());
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("6.250")), 30);
}

// The window program fills the font database on a thread of its own while
// the main thread builds the window and asks for its faces. Run in a process
// of its own, where nothing has filled the database yet, so that both really
// go at it at once.
TEST(FontsDeathTest, FacesFoundWhileTheDatabaseFillsOnAThreadOfItsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::jthread database(fillFontDatabase);
        const bool found =
            QFontInfo(uiFont()).family() == QStringLiteral("DejaVu Sans Condensed") &&
            QFontMetrics(displayFont()).height() == 13;
        std::exit(found ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
