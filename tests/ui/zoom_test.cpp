// The main window zoomed: at 200 % every control sits at twice its place and
// size, fonts and the selectors' thumbs grow with it, the display's dots are
// the same dots twice as large, and the picture is drawn at the new size.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <map>

#include "support/StationHarness.h"
#include "ui/MainWindow.h"
#include "ui/TrafficLogPane.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/ScaleMarks.h"

namespace {

class ZoomTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(station.panel());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  const FrontPanelLayout& ui() const { return window->controls(); }
  std::unique_ptr<MainWindow> window;
};

int thumbLength(QSlider* s) {
  QStyleOptionSlider option;
  option.initFrom(s);
  return s->style()->pixelMetric(QStyle::PM_SliderLength, &option, s);
}

TEST_F(ZoomTest, At200PercentEveryControlIsAtTwiceItsPlaceAndSize) {
  std::map<QWidget*, QRect> designed;
  QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  controls += ui().toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls) designed[w] = w->geometry();
  ASSERT_GT(designed.size(), 30u);
  const QSize windowSize = window->size();
  const int markFont = ui().scaleMarks->font().pixelSize();
  const QPoint markPlace = ui().scaleMarks->markRect(0).topLeft();
  const int thumb = thumbLength(ui().stepSelector);
  const QImage dots = ui().display->grab().toImage();

  actions.setZoom(200);
  QApplication::processEvents();

  EXPECT_EQ(window->size(), windowSize * 2);
  for (const auto& [w, rect] : designed) {
    // The toolbar's row lays its buttons out one after another: their
    // sizes double, and so do their places, as every one before doubles.
    EXPECT_EQ(w->geometry(), QRect(rect.topLeft() * 2, rect.size() * 2))
        << w->objectName().toStdString();
  }
  EXPECT_EQ(ui().scaleMarks->font().pixelSize(), markFont * 2);
  EXPECT_EQ(ui().scaleMarks->markRect(0).topLeft(), markPlace * 2);
  EXPECT_EQ(thumbLength(ui().stepSelector), thumb * 2);
  EXPECT_EQ(ui().picture->pixmap().deviceIndependentSize(), QSizeF(600, 200));
  // The log pane, first shown now, is made at the zoom too.
  ASSERT_EQ(ui().trafficLog, nullptr);
  actions.toggleLog();
  ASSERT_NE(ui().trafficLog, nullptr);
  EXPECT_EQ(ui().trafficLog->geometry(), QRect(0, 256, 882, 178));
  EXPECT_EQ(ui().trafficLog->font().pixelSize(), 22);

  // Each dot of the display at 100 % is a 2 x 2 block of the same colour.
  const QImage zoomed = ui().display->grab().toImage();
  ASSERT_EQ(zoomed.size(), dots.size() * 2);
  int differing = 0;
  // Only the dots: around them the picture behind shows through.
  const QSize lit = ui().display->dotImage().size() * 2;
  ASSERT_GT(lit.width(), 100);
  for (int y = 0; y < lit.height(); ++y)
    for (int x = 0; x < lit.width(); ++x)
      if (zoomed.pixel(x, y) != dots.pixel(x / 2, y / 2)) ++differing;
  EXPECT_EQ(differing, 0);

  // Back to the design.
  actions.setZoom(100);
  QApplication::processEvents();
  for (const auto& [w, rect] : designed)
    EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
  EXPECT_EQ(ui().trafficLog->geometry(), QRect(0, 128, 441, 89));
  EXPECT_EQ(ui().trafficLog->font().pixelSize(), 11);
  actions.toggleLog();
  EXPECT_EQ(window->size(), windowSize);
}

TEST_F(ZoomTest, TheKeysStepThroughTheZoomsAndStopAtTheEnds) {
  const struct {
    void (OperatorActions::*action)();
    int percent;
  } steps[] = {{&OperatorActions::zoomIn, 150},  {&OperatorActions::zoomIn, 200},
               {&OperatorActions::zoomIn, 200},  {&OperatorActions::zoomOut, 150},
               {&OperatorActions::zoomOut, 100}, {&OperatorActions::zoomOut, 100}};
  for (const auto& s : steps) {
    (actions.*s.action)();
    EXPECT_EQ(panel.zoomPercent(), s.percent);
  }
  QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(panel.zoomPercent(), 150);
  QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(panel.zoomPercent(), 100);
}

}  // namespace
