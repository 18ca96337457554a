// The indicator lamp: its size, its lit and dark colours and what it tells a
// screen reader.
#include <gtest/gtest.h>

#include "widgets/IndicatorLamp.h"

TEST(IndicatorLamp, LitAndDarkColoursAtTheCentre) {
  for (const QColor plastic : {QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 255, 255)}) {
    SCOPED_TRACE(plastic.name().toStdString());
    IndicatorLamp lamp;
    lamp.setColor(plastic);
    EXPECT_EQ(lamp.size(), QSize(19, 12));
    const QColor dark = lamp.grab().toImage().pixelColor(9, 6);
    EXPECT_EQ(dark, lamp.unlitColor());
    EXPECT_LT(dark.value(), plastic.value() / 2);
    EXPECT_EQ(dark.hue(), plastic.hue());
    lamp.setLit(true);
    EXPECT_EQ(lamp.grab().toImage().pixelColor(9, 6), plastic);
  }
}

TEST(IndicatorLamp, KeepsItsSize) {
  IndicatorLamp lamp;
  lamp.resize(40, 40);
  EXPECT_EQ(lamp.size(), QSize(19, 12));
}

TEST(IndicatorLamp, AccessibleNameTellsMeaningAndState) {
  IndicatorLamp lamp;
  lamp.setMeaning(QStringLiteral("signal"));
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("signal: dark"));
  lamp.setLit(true);
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("signal: lit"));
  lamp.setMeaning(QStringLiteral("busy"));
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("busy: lit"));
}
