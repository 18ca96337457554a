// The activity window: its bars drawn from a day's log, what hovering tells,
// a click on a bar, the redraw limit, and the exported picture.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/StationHarness.h"
#include "ui/ActivityWindow.h"
#include "widgets/ActivityChart.h"

namespace {

const QDateTime kNow =
    QDateTime::fromString(QStringLiteral("2026-12-17T21:30:00+01:00"), Qt::ISODate);

class ActivityWindowTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    window = std::make_unique<ActivityWindow>(panel, actions);
    window->now = [] { return kNow; };
    window->resize(600, 380);
  }
  // A log as an earlier run left it, read as the program reads it at start.
  void loadLog(const QByteArray& lines) {
    const QString path = dir.path() + "/activity.csv";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("start,frequency_mhz,duration_s,source,title\n" + lines);
    f.close();
    panel.activity.add(ActivityLog::read(path, kNow.addDays(-1)));
  }
  QImage chartImage() {
    window->redraw();
    return window->chart()->grab().toImage();
  }

  QTemporaryDir dir;
  std::unique_ptr<ActivityWindow> window;
};

TEST_F(ActivityWindowTest, BarsFromTheLogStandAsHighAsTheirTimeOnAirInTheColourOfTheirLastSignal) {
  loadLog(
      // 433.5000: 60 s in all, last heard 20 s ago
      "2026-12-17T21:00:00+01:00,433.500000,40.0,memory,Hill\n"
      "2026-12-17T21:29:40+01:00,433.500000,20.0,memory,Hill\n"
      // 433.6250: 30 s, 20 minutes ago
      "2026-12-17T21:10:00+01:00,433.625000,30.0,vfo,\n"
      // 433.7000: 15 s, three hours ago
      "2026-12-17T18:30:00+01:00,433.700000,15.0,vfo,\n");
  const QImage image = chartImage();
  ActivityChart* chart = window->chart();
  ASSERT_EQ(chart->bars().size(), 3u);

  // The scale tops at 100 s: the bars reach 60 %, 30 % and 15 % of it.
  const struct {
    double height;
    QRgb color;
  } expected[] = {{0.60, 0xFFE0302A}, {0.30, 0xFFE8C81E}, {0.15, 0xFF3FA34D}};
  for (int i = 0; i < 3; ++i) {
    const QRect column = chart->barColumn(i);
    const int x = column.center().x();
    const int justInside = column.bottom() - int(column.height() * expected[i].height) + 3;
    const int justAbove = column.bottom() - int(column.height() * expected[i].height) - 3;
    EXPECT_EQ(image.pixel(x, column.bottom() - 1), expected[i].color) << "bar " << i;
    EXPECT_EQ(image.pixel(x, justInside), expected[i].color) << "bar " << i;
    EXPECT_NE(image.pixel(x, justAbove), expected[i].color) << "bar " << i;
  }

  // Hovering tells the figures; counting signals gives other heights.
  EXPECT_EQ(chart->bars()[0].details,
            QString::fromUtf8("433.5000 MHz \u2014 Hill\n2 signals, 1 min 00 s on air\n"
                              "last heard 21:29:40"));
  actions.showActivityByHits(true);
  window->redraw();
  EXPECT_EQ(chart->bars()[0].value, 2);
  EXPECT_EQ(chart->bars()[1].value, 1);
}

TEST_F(ActivityWindowTest, AClickOnABarStopsTheScannerAndTunesThere) {
  connectBand();
  loadLog(
      "2026-12-17T21:00:00+01:00,433.625000,4.0,vfo,\n"
      "2026-12-17T21:00:00+01:00,433.750000,4.0,vfo,\n");
  run([&] { radio.tuneTo(433000000, 433000000, RadioMode::Vfo); });
  actions.toggleScan();
  ASSERT_TRUE(radio.isScanning());
  window->show();
  window->redraw();
  const QRect second = window->chart()->barColumn(1);
  QTest::mouseClick(window->chart(), Qt::LeftButton, {}, second.center());
  EXPECT_FALSE(radio.isScanning());
  EXPECT_FALSE(panel.scanPressed());
  EXPECT_EQ(radio.tunedRxHz(), 433750000u);
}

TEST_F(ActivityWindowTest, ABurstOfRecordsIsDrawnOnceAtOnceAndOnceMoreAfterTheLimit) {
  window->show();  // draws at once, without holding the next drawing back
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QElapsedTimer held;
  held.start();
  for (int i = 0; i < 50; ++i)
    panel.activity.add(ActivityRecord{
        kNow.addSecs(-100 + i), 433000000u + 12500u * i, 1000, TunedSource::Vfo, {}});
  // The first record drew at once; the other 49 wait for the limit, and then
  // come together.
  EXPECT_EQ(window->chart()->bars().size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->chart()->bars().size() == 50u; }, 5000))
      << window->chart()->bars().size();
  // At most four drawings a second: 250 ms, less what a timer may fire early.
  EXPECT_GE(held.elapsed(), 225);
}

TEST_F(ActivityWindowTest, ThePictureExportsAsPng) {
  loadLog("2026-12-17T21:00:00+01:00,433.625000,4.0,vfo,\n");
  window->show();
  const QString path = dir.path() + "/picture.png";
  ASSERT_TRUE(window->exportPicture(path));
  QImage image;
  ASSERT_TRUE(image.load(path, "PNG"));
  EXPECT_EQ(image.size(), window->chart()->size() * window->chart()->devicePixelRatioF());
  // Heard half an hour ago: yellow.
  const QRect bar = window->chart()->barColumn(0);
  EXPECT_EQ(image.pixel(bar.center().x(), bar.bottom() - 1), 0xFFE8C81Eu);
}

}  // namespace
