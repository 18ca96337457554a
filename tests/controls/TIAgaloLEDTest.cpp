// The indicator lamp: its size, its lit and dark colours and what it tells a
// screen reader.
#include <gtest/gtest.h>

#include "controls/TIAgaloLED.h"

TEST(TIAgaloLED, LitAndDarkColoursAtTheCentre) {
  for (const QColor plastic : {QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 255, 255)}) {
    SCOPED_TRACE(plastic.name().toStdString());
    TIAgaloLED lamp;
    lamp.setLedPlasticColor(plastic);
    EXPECT_EQ(lamp.size(), QSize(19, 12));
    const QColor dark = lamp.grab().toImage().pixelColor(9, 6);
    EXPECT_EQ(dark, lamp.unlitColor());
    EXPECT_LT(dark.value(), plastic.value() / 2);
    EXPECT_EQ(dark.hue(), plastic.hue());
    lamp.setLedOn(true);
    EXPECT_EQ(lamp.grab().toImage().pixelColor(9, 6), plastic);
  }
}

TEST(TIAgaloLED, KeepsItsSize) {
  TIAgaloLED lamp;
  lamp.resize(40, 40);
  EXPECT_EQ(lamp.size(), QSize(19, 12));
}

TEST(TIAgaloLED, AccessibleNameTellsMeaningAndState) {
  TIAgaloLED lamp;
  lamp.setMeaning(QStringLiteral("signal"));
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("signal: dark"));
  lamp.setLedOn(true);
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("signal: lit"));
  lamp.setMeaning(QStringLiteral("busy"));
  EXPECT_EQ(lamp.accessibleName(), QStringLiteral("busy: lit"));
}
