// The scale marks: each caption drawn at its place on its own patch of
// background, nothing drawn between them, and the mouse let through to what
// lies beneath.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "widgets/ScaleMarks.h"

namespace {

constexpr QRgb kBeneath = 0xff2040c0;  // what lies behind the control
constexpr QRgb kPatch = 0xffe0e0e0;
constexpr QRgb kInk = 0xff000000;

struct Drawn {
  QImage image;
  int beneath = 0, patch = 0, ink = 0;
};

// The surface beneath is blue; the marks are drawn in greys.
bool isBeneath(QRgb c) { return qBlue(c) - qRed(c) > 40; }

// The control drawn over a plain surface, its pixels counted inside `area`.
Drawn draw(ScaleMarks& marks, const QRect& area) {
  Drawn d{QImage(marks.size(), QImage::Format_RGB32)};
  d.image.fill(kBeneath);
  marks.render(&d.image, {}, {}, QWidget::DrawChildren);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = d.image.pixel(x, y);
      if (isBeneath(c))
        ++d.beneath;
      else if (c == kPatch)
        ++d.patch;
      else if (qGray(c) < 128)
        ++d.ink;
    }
  return d;
}

ScaleMarks* makeMarks(QWidget* parent) {
  auto* marks = new ScaleMarks(parent);
  QPalette pal = marks->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(kPatch));
  pal.setColor(QPalette::WindowText, QColor::fromRgb(kInk));
  marks->setPalette(pal);
  QFont font = marks->font();
  font.setPixelSize(11);
  marks->setFont(font);
  marks->setGeometry(0, 0, 120, 60);
  marks->setMarks(
      {{QPoint(4, 2), QStringLiteral("6.250")}, {QPoint(40, 30), QStringLiteral("3F")}});
  return marks;
}

TEST(ScaleMarks, EachCaptionOnItsPatchAndNothingBetween) {
  QWidget parent;
  ScaleMarks* marks = makeMarks(&parent);
  for (qreal zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    marks->setZoom(zoom);
    QFont font = marks->font();
    font.setPixelSize(qRound(11 * zoom));
    marks->setFont(font);
    marks->resize(QSize(120, 60) * zoom);
    const QRect first = marks->markRect(0);
    const QRect second = marks->markRect(1);
    EXPECT_EQ(first.topLeft(), QPoint(4, 2) * zoom);
    EXPECT_EQ(second.topLeft(), QPoint(40, 30) * zoom);
    for (const QRect& r : {first, second}) {
      // As large as the caption: "6.250" at 11 px is wider than it is tall.
      EXPECT_GE(r.height(), qRound(11 * zoom));
      const Drawn inside = draw(*marks, r);
      EXPECT_EQ(inside.beneath, 0) << "the patch covers the mark's whole place";
      EXPECT_GT(inside.ink, 0) << "the caption is drawn";
      EXPECT_GT(inside.patch, inside.ink);
    }
    EXPECT_GT(first.width(), first.height());
    // Between the marks the surface beneath shows, untouched.
    const Drawn all = draw(*marks, marks->rect());
    const int marked = first.width() * first.height() + second.width() * second.height();
    EXPECT_EQ(all.beneath, marks->width() * marks->height() - marked);
    EXPECT_EQ(all.image.pixel(marks->width() - 1, 0), kBeneath);
  }
}

TEST(ScaleMarks, TheMouseReachesWhatLiesBeneath) {
  QWidget parent;
  parent.resize(120, 60);
  auto* beneath = new QWidget(&parent);
  beneath->setGeometry(parent.rect());
  ScaleMarks* marks = makeMarks(&parent);
  EXPECT_EQ(parent.childAt(marks->markRect(0).center()), beneath);
}

}  // namespace
