// The front panel picture for a screen's scale: as many device pixels as the
// scale asks for (up to the finest drawing), always painting 300 x 100
// logical pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <cstdlib>

#include "widgets/FrontPanelPicture.h"

TEST(FrontPanelPicture, HasTheDevicePixelsOfTheScaleAndPaintsThreeHundredByOneHundred) {
  const struct {
    qreal scale;
    QSize pixels;
    qreal ratio;
  } cases[] = {
      {1.0, {300, 100}, 1.0},
      {1.25, {375, 125}, 1.25},
      {1.5, {450, 150}, 1.5},
      {1.75, {525, 175}, 1.75},
      {2.0, {600, 200}, 2.0},
      {2.5, {750, 250}, 2.5},
      {3.0, {900, 300}, 3.0},
      {4.0, {1200, 400}, 4.0},
      // Beyond the finest drawing: that one, enlarged when it is painted.
      {6.0, {1200, 400}, 4.0},
      // A scale that makes no sense is taken as 1.
      {0.0, {300, 100}, 1.0},
      {-2.0, {300, 100}, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const QPixmap picture = frontPanelPicture(c.scale);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), c.pixels);
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), c.ratio);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(300, 100));
  }
}

namespace {

QImage pixelsOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

// The mean difference of two pictures of one size, over all channels.
double meanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

}  // namespace

TEST(FrontPanelPicture, AScaleBetweenTwoDrawingsIsTheFinerOneReduced) {
  // 1.25 is the 1.5 drawing reduced, not the 1x one enlarged: the edges of
  // its shapes and letters are where the finer drawing has them.
  const QImage between = pixelsOf(frontPanelPicture(1.25));
  auto resized = [&](qreal scale) {
    return pixelsOf(frontPanelPicture(scale))
        .scaled(between.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  const double fromFiner = meanDifference(between, resized(1.5));
  const double fromCoarser = meanDifference(between, resized(1.0));
  EXPECT_LT(fromFiner, 0.5);
  EXPECT_LT(fromFiner * 4, fromCoarser);
}

TEST(FrontPanelPicture, TheDrawingBuiltInIsTheAssetsPictureAtItsOwnSize) {
  // Read here by Qt's own PNG reader, not by the build's tool.
  QImage asset(QStringLiteral(":/assets/panel.png"));
  ASSERT_FALSE(asset.isNull());
  EXPECT_EQ(pixelsOf(frontPanelPicture(1.0)), asset.convertToFormat(QImage::Format_RGB32));
}
