// The front panel picture under the main window's controls. Wherever a
// control lies over the picture it must find one plain surface there, at
// every whole scale the picture is drawn at (at 1.5 the design's edges fall
// between two pixels), so that nothing drawn is cut or crossed by a control:
// the scale marks' own background blends with that surface, and the
// display's glass is exactly the display's place, framed by the bezel. The
// controls' places are read from the window's layout; the scale marks are
// drawn by one see-through control, and each mark counts by itself.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <memory>
#include <vector>

#include "support/StationHarness.h"
#include "ui/MainWindow.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/FrontPanelPicture.h"
#include "widgets/ScaleMarks.h"

namespace {

// How far the channels of a plain surface may spread (the drawing is flat,
// so only a scaled-down edge could leave one a shade off).
constexpr int kPlainSpread = 6;
// How far a scale mark's background may be from the surface beneath it.
constexpr int kBlend = 6;
// The bezel must stand out from the glass by at least this much in some
// channel.
constexpr int kFrameContrast = 16;

int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

class FrontPanelPictureTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(station.panel());
    picture = window->controls().picture;
    marks = window->controls().scaleMarks;
    // The controls beside the picture, bottom first as they are stacked.
    for (QObject* child : window->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == picture || w->isWindow()) continue;
      if (w != marks) {
        controls.push_back({w->objectName(), w->geometry()});
        continue;
      }
      for (std::size_t i = 0; i < marks->marks().size(); ++i)
        controls.push_back({QStringLiteral("scale mark ") + marks->marks()[i].caption, markAt(i)});
    }
  }

  // Where a scale mark is drawn in the window.
  QRect markAt(std::size_t index) const { return marks->markRect(index).translated(marks->pos()); }

  // A place in the window in the picture's pixels at a scale.
  QRect placeInPicture(const QRect& inWindow, int scale) const {
    const QRect r = inWindow.translated(-picture->pos());
    return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
  }

  // For each pixel of the picture, the index of the control it lies under
  // (-1 under none). A pixel under two belongs to the lower one: the upper
  // one either covers it or, see-through, shows it as the lower one's
  // surface.
  std::vector<int> owners(const QImage& image, int scale) const {
    std::vector<int> owner(std::size_t(image.width()) * image.height(), -1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QRect r = placeInPicture(controls[i].place, scale) & image.rect();
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          int& o = owner[std::size_t(y) * image.width() + x];
          if (o < 0) o = int(i);
        }
    }
    return owner;
  }

  static QImage drawnAt(int scale) {
    const QPixmap pixmap = frontPanelPicture(scale);
    EXPECT_FALSE(pixmap.isNull()) << "scale " << scale;
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  }

  // A control, or a scale mark, and its place in the window.
  struct Control {
    QString name;
    QRect place;
  };

  std::unique_ptr<MainWindow> window;
  QLabel* picture = nullptr;
  ScaleMarks* marks = nullptr;
  std::vector<Control> controls;
};

const int kScales[] = {1, 2, 3, 4};

TEST_F(FrontPanelPictureTest, EveryControlLiesOnAPlainSurface) {
  int checked = 0;
  for (int scale : kScales) {
    SCOPED_TRACE(scale);
    const QImage image = drawnAt(scale);
    ASSERT_EQ(image.size(), QSize(300, 100) * scale);
    const std::vector<int> owner = owners(image, scale);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
      QRect spot;
      QPoint lowAt, highAt;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          if (owner[std::size_t(y) * image.width() + x] != int(i)) continue;
          const QRgb c = image.pixel(x, y);
          const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
          for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v[k]);
            high[k] = std::max(high[k], v[k]);
          }
          spot |= QRect(x, y, 1, 1);
        }
      if (spot.isEmpty()) continue;
      ++checked;
      const int spread = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
      EXPECT_LE(spread, kPlainSpread)
          << controls[i].name.toStdString() << " lies over picture pixels " << spot.x() << ","
          << spot.y() << " " << spot.width() << "x" << spot.height()
          << " that are not one plain colour";
    }
  }
  // The display, lamps, band choice, port selector, "close", two selectors
  // and their marks lie over the picture, at every scale.
  EXPECT_GE(checked, int(std::size(kScales)) * 12);
}

TEST_F(FrontPanelPictureTest, TheScaleMarksBackgroundBlendsWithTheSurfaceBeneath) {
  int checked = 0;
  for (int scale : kScales) {
    SCOPED_TRACE(scale);
    const QImage image = drawnAt(scale);
    const QRgb background = marks->palette().color(marks->backgroundRole()).rgb();
    for (std::size_t i = 0; i < marks->marks().size(); ++i) {
      const QRect r = placeInPicture(markAt(i), scale) & image.rect();
      if (r.isEmpty()) continue;
      ++checked;
      const QRgb beneath = image.pixel(r.center());
      EXPECT_LE(channelDistance(background, beneath), kBlend)
          << marks->marks()[i].caption.toStdString() << ": "
          << QColor(background).name().toStdString() << " over "
          << QColor(beneath).name().toStdString();
    }
  }
  // At least the speed selector's four, at every scale.
  EXPECT_GE(checked, int(std::size(kScales)) * 4);
}

TEST_F(FrontPanelPictureTest, TheBezelFramesExactlyTheDisplaysPlace) {
  for (int scale : kScales) {
    SCOPED_TRACE(scale);
    const QImage image = drawnAt(scale);
    const std::vector<int> owner = owners(image, scale);
    const QRect glass = placeInPicture(window->controls().display->geometry(), scale);
    ASSERT_TRUE(image.rect().contains(glass));
    const QRgb glassColor = image.pixel(glass.topLeft());
    // The ring just outside the display, where no other control lies: the
    // bezel, not more glass.
    int ring = 0;
    auto outside = [&](int x, int y) {
      if (!image.rect().contains(x, y) || owner[std::size_t(y) * image.width() + x] >= 0) return;
      ++ring;
      EXPECT_GE(channelDistance(image.pixel(x, y), glassColor), kFrameContrast)
          << "glass at " << x << "," << y;
    };
    for (int x = glass.left() - 1; x <= glass.right() + 1; ++x) {
      outside(x, glass.top() - 1);
      outside(x, glass.bottom() + 1);
    }
    for (int y = glass.top(); y <= glass.bottom(); ++y) {
      outside(glass.left() - 1, y);
      outside(glass.right() + 1, y);
    }
    // Top, bottom and left sides at the least.
    EXPECT_GE(ring, (2 * glass.width() + glass.height()) * 3 / 4);
  }
}

}  // namespace
