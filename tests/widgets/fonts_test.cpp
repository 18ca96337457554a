// The bundled fonts are reachable from the program and give the display the
// line height it is laid out for.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

#include "widgets/Fonts.h"

TEST(Fonts, BundledFilesAreResources) {
  for (const char* file : {"DejaVuSans.ttf", "DejaVuSansCondensed.ttf", "DejaVuSansMono.ttf"}) {
    EXPECT_TRUE(QFile(QStringLiteral(":/assets/fonts/") + QLatin1String(file)).exists()) << file;
  }
}

TEST(Fonts, DisplayLineFillsThirteenRows) {
  registerBundledFonts();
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
