// The dot-matrix display: dot geometry and colours, what is drawn and what is
// left to show through, and when the control renders.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <functional>

#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"

namespace {

const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlack(0, 0, 0);
const QColor kParent(200, 30, 30);

// A display fed with a hand-made mask instead of rasterised text, so the
// checks do not depend on how a font happens to draw.
class MaskLED : public DotMatrixDisplay {
 public:
  using DotMatrixDisplay::DotMatrixDisplay;
  QImage fixture;

 protected:
  QImage buildMask() override { return fixture; }
};

// A mask w x h, white except for the listed ink pixels.
QImage mask(int w, int h, std::initializer_list<std::pair<QPoint, QColor>> ink) {
  QImage m(w, h, QImage::Format_RGB32);
  m.fill(Qt::white);
  for (const auto& [at, colour] : ink) m.setPixelColor(at, colour);
  return m;
}

const QColor kStripe(240, 220, 40);

// Stands in for the window under the display: it paints a striped picture of
// its own, while its palette's window colour (which the display inherits) is
// plain kParent. A display that filled its background would hide the stripes.
class Backdrop : public QWidget {
 public:
  Backdrop() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kParent);
    setPalette(pal);
    resize(200, 80);
  }
  static QColor expected(int x) { return (x / 2) % 2 ? kStripe : kParent; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int x = 0; x < width(); ++x) p.fillRect(x, 0, 1, height(), expected(x));
  }
};

QWidget* coloredParent() { return new Backdrop; }

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

TEST(DotMatrixDisplay, StartsWithLimeOnGreenDotSizeTwoAndNoSize) {
  std::unique_ptr<QWidget> parent(coloredParent());
  DotMatrixDisplay led(parent.get());
  EXPECT_EQ(led.litColor(), kLime);
  EXPECT_EQ(led.unlitColor(), kGreen);
  EXPECT_EQ(led.dotSize(), 2);
  EXPECT_TRUE(led.autoSize());
  EXPECT_EQ(led.size(), QSize(0, 0));
  EXPECT_EQ(led.gapColor(), kParent);  // taken from the parent
  EXPECT_EQ(led.renderCount(), 0);
}

// Every pixel of the dot image: dotSize x dotSize squares at a pitch of dotSize + 1,
// lit where the mask has any ink (even a near-white pixel), gaps in Color.
TEST(DotMatrixDisplay, DotsAreSquaresAtAPitchOfDotSizePlusOne) {
  for (std::uint8_t scale : {2, 3}) {
    SCOPED_TRACE(scale);
    MaskLED led;
    led.setGapColor(kBlack);
    led.setDotSize(scale);
    led.fixture = mask(
        3, 2,
        {{{0, 0}, Qt::black}, {{2, 1}, QColor(128, 128, 128)}, {{1, 1}, QColor(254, 255, 255)}});
    led.setText(QStringLiteral("x"));
    const QImage& dots = led.dotImage();
    const int pitch = scale + 1;
    ASSERT_EQ(dots.size(), QSize(3 * pitch, 2 * pitch));
    EXPECT_EQ(led.size(), dots.size());  // AutoSize
    const bool ink[2][3] = {{true, false, false}, {false, true, true}};
    for (int y = 0; y < dots.height(); ++y) {
      for (int x = 0; x < dots.width(); ++x) {
        const bool gap = x % pitch == scale || y % pitch == scale;
        const QColor want = gap ? kBlack : ink[y / pitch][x / pitch] ? kLime : kGreen;
        ASSERT_EQ(at(dots, x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(DotMatrixDisplay, DotSizeBelowTwoIsRefused) {
  MaskLED led;
  led.fixture = mask(2, 2, {});
  led.setText(QStringLiteral("x"));
  const int renders = led.renderCount();
  for (std::uint8_t scale : {0, 1}) {
    led.setDotSize(scale);
    EXPECT_EQ(led.dotSize(), 2);
  }
  EXPECT_EQ(led.renderCount(), renders);
  EXPECT_EQ(led.dotImage().size(), QSize(6, 6));
}

// The main window's display: 145 x 39 holds 48 columns and 13 rows; the rest
// of a larger mask is cut off and stays in the gap colour.
TEST(DotMatrixDisplay, DrawsOnlyTheDotsThatFitTheControl) {
  MaskLED led;
  led.setAutoSize(false);
  led.setGeometry(64, 42, 145, 39);
  led.setGapColor(kBlack);
  QImage full(60, 20, QImage::Format_RGB32);
  full.fill(Qt::black);
  led.fixture = full;
  led.setText(QStringLiteral("x"));
  const QImage& dots = led.dotImage();
  ASSERT_EQ(dots.size(), QSize(180, 60));
  EXPECT_EQ(led.size(), QSize(145, 39));       // AutoSize off: size kept
  EXPECT_EQ(at(dots, 47 * 3, 12 * 3), kLime);  // last column, last row
  EXPECT_EQ(at(dots, 48 * 3, 0), kBlack);      // column 49 not drawn
  EXPECT_EQ(at(dots, 0, 13 * 3), kBlack);      // row 14 not drawn
  EXPECT_EQ(at(dots, 179, 59), kBlack);
}

// With a real font: one line is 13 rows; a second line lies below what the
// display shows; an ampersand is a character, not a shortcut marker.
TEST(DotMatrixDisplay, RendersTextWithTheDisplayFont) {
  DotMatrixDisplay led;
  led.setAutoSize(false);
  led.setGeometry(64, 42, 145, 39);
  led.setGapColor(kBlack);
  led.setFont(displayFont());

  led.setText(QStringLiteral("433.0250"));
  EXPECT_EQ(led.textMask().height(), 13);
  EXPECT_LE(led.textMask().width(), 48);
  EXPECT_TRUE(led.dotImage().pixelColor(led.dotImage().width() - 1, 0) == kBlack);

  led.setText(QStringLiteral("AB"));
  const int plain = led.textMask().width();
  led.setText(QStringLiteral("A&B"));
  EXPECT_GT(led.textMask().width(), plain);

  led.setText(QStringLiteral("8\n8"));
  const QImage& dots = led.dotImage();
  ASSERT_GE(led.textMask().height(), 26);
  for (int y = 13 * 3; y < dots.height(); ++y)
    for (int x = 0; x < dots.width(); ++x) ASSERT_EQ(at(dots, x, y), kBlack) << x << "," << y;
  // The second line is in the mask all the same.
  bool inkBelow = false;
  for (int y = 13; y < led.textMask().height(); ++y)
    for (int x = 0; x < led.textMask().width(); ++x)
      inkBelow |= led.textMask().pixelColor(x, y) != Qt::white;
  EXPECT_TRUE(inkBelow);
}

// Only the dot image is painted: beside and below it, and everywhere for an
// empty caption, the parent's own picture shows through.
TEST(DotMatrixDisplay, PaintsOnlyItsDotImage) {
  struct Case {
    const char* name;
    QImage fixture;
    QSize drawn;
  };
  const Case cases[] = {
      {"narrow text", mask(3, 2, {{{0, 0}, Qt::black}}), QSize(9, 6)},
      {"empty caption", QImage(), QSize(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> parent(coloredParent());
    auto* led = new MaskLED(parent.get());
    led->setAutoSize(false);
    led->setGeometry(10, 10, 145, 39);
    led->setGapColor(kBlack);
    led->fixture = c.fixture;
    led->setText(QStringLiteral("x"));
    led->setText(QString());  // empty or not, the fixture decides the mask
    EXPECT_EQ(led->dotImage().size(), c.drawn);
    const QImage shot = parent->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const bool inDots =
            x >= 10 && y >= 10 && x < 10 + c.drawn.width() && y < 10 + c.drawn.height();
        if (!inDots) {
          ASSERT_EQ(at(shot, x, y), Backdrop::expected(x)) << x << "," << y;
        }
      }
    }
    if (!c.drawn.isEmpty()) {
      EXPECT_EQ(at(shot, 10, 10), kLime);
      EXPECT_EQ(at(shot, 13, 10), kGreen);
      EXPECT_EQ(at(shot, 12, 10), kBlack);
    }
  }
}

TEST(DotMatrixDisplay, ResizingWithoutAutoSizeDoesNotRender) {
  MaskLED led;
  led.setAutoSize(false);
  led.resize(145, 39);
  led.fixture = mask(4, 4, {{{1, 1}, Qt::black}});
  led.setText(QStringLiteral("x"));
  const QImage before = led.dotImage();
  const int renders = led.renderCount();
  led.resize(3, 3);
  led.resize(300, 100);
  EXPECT_EQ(led.renderCount(), renders);
  EXPECT_EQ(led.dotImage(), before);
  EXPECT_EQ(led.size(), QSize(300, 100));
}

TEST(DotMatrixDisplay, AutoSizeTakesTheDotImageSize) {
  MaskLED led;
  led.setAutoSize(false);
  led.resize(145, 39);
  led.fixture = mask(5, 4, {});
  led.setText(QStringLiteral("x"));
  EXPECT_EQ(led.size(), QSize(145, 39));
  led.setAutoSize(true);  // sizes at once, without rendering
  EXPECT_EQ(led.size(), QSize(15, 12));
  led.setDotSize(3);
  EXPECT_EQ(led.size(), QSize(20, 16));
}

// Without automatic sizing, changes wait until the dots are needed: a control
// set up property by property (as the main window sets up its display)
// renders once, when painted or asked for, with every change in it.
TEST(DotMatrixDisplay, WithoutAutoSizeChangesRenderOnceWhenTheDotsAreNeeded) {
  std::unique_ptr<QWidget> parent(coloredParent());
  auto* led = new MaskLED(parent.get());
  led->setAutoSize(false);
  led->setGeometry(10, 10, 145, 39);
  led->fixture = mask(3, 2, {{{0, 0}, Qt::black}});
  led->setGapColor(kBlack);
  led->setFont(displayFont());
  led->setText(QStringLiteral("x"));
  led->setLitColor(QColor(0, 255, 255));
  led->setUnlitColor(QColor(0, 0, 128));
  EXPECT_EQ(led->renderCount(), 0);

  QImage shot = parent->grab().toImage();
  EXPECT_EQ(led->renderCount(), 1);
  EXPECT_EQ(at(shot, 10, 10), QColor(0, 255, 255));
  EXPECT_EQ(at(shot, 13, 10), QColor(0, 0, 128));
  EXPECT_EQ(at(shot, 12, 10), kBlack);
  // Painting dots that are up to date renders nothing.
  shot = parent->grab().toImage();
  EXPECT_EQ(led->renderCount(), 1);

  led->setDotSize(3);
  led->setLitColor(kLime);
  EXPECT_EQ(led->renderCount(), 1);
  EXPECT_EQ(led->dotImage().size(), QSize(12, 8));
  EXPECT_EQ(led->dotImage().pixelColor(0, 0), kLime);
  EXPECT_EQ(led->textMask().size(), QSize(3, 2));
  EXPECT_EQ(led->renderCount(), 2);
}

// Each setter renders once for a new value and not at all for the old one.
TEST(DotMatrixDisplay, SettersRenderOnlyOnChange) {
  struct Case {
    const char* name;
    std::function<void(DotMatrixDisplay&)> set;
  };
  const Case cases[] = {
      {"text", [](DotMatrixDisplay& l) { l.setText(QStringLiteral("other")); }},
      {"lit colour", [](DotMatrixDisplay& l) { l.setLitColor(QColor(0, 255, 255)); }},
      {"unlit colour", [](DotMatrixDisplay& l) { l.setUnlitColor(QColor(0, 0, 128)); }},
      {"dot size", [](DotMatrixDisplay& l) { l.setDotSize(3); }},
      {"gap colour", [](DotMatrixDisplay& l) { l.setGapColor(QColor(10, 20, 30)); }},
      {"font", [](DotMatrixDisplay& l) { l.setFont(logFont()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DotMatrixDisplay led;
    led.setFont(displayFont());
    led.setText(QStringLiteral("433.0250"));
    const int renders = led.renderCount();
    c.set(led);
    EXPECT_EQ(led.renderCount(), renders + 1);
    c.set(led);
    EXPECT_EQ(led.renderCount(), renders + 1);
  }
}

TEST(DotMatrixDisplay, FollowsParentFontAndColourUntilSetItself) {
  std::unique_ptr<QWidget> parent(coloredParent());
  auto* led = new DotMatrixDisplay(parent.get());
  led->setText(QStringLiteral("88"));
  const int renders = led->renderCount();
  const int width = led->textMask().width();

  QFont big = displayFont();
  big.setPixelSize(22);
  parent->setFont(big);
  EXPECT_EQ(led->renderCount(), renders + 1);
  EXPECT_GT(led->textMask().width(), width);

  QPalette pal = parent->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 200));
  parent->setPalette(pal);
  EXPECT_EQ(led->gapColor(), QColor(0, 0, 200));
  EXPECT_EQ(led->renderCount(), renders + 2);

  led->setGapColor(kBlack);
  EXPECT_FALSE(led->followsParentColor());
  pal.setColor(QPalette::Window, QColor(0, 200, 0));
  parent->setPalette(pal);
  EXPECT_EQ(led->gapColor(), kBlack);
  EXPECT_EQ(led->renderCount(), renders + 3);
}

// The display's two ways to its mask, open to the tests.
struct MaskProbe : DotMatrixDisplay {
  using DotMatrixDisplay::buildMask;
  using DotMatrixDisplay::drawMask;
};

// The display font, large and bold: glyphs of many more pixels.
QFont largeDisplayFont() {
  QFont large = displayFont();
  large.setPixelSize(23);
  large.setBold(true);
  return large;
}

// The mask composed from cached glyphs is pixel for pixel the mask of the whole
// text drawn at once, for the display font and a large bold one.
TEST(DotMatrixDisplay, GlyphMaskMatchesWholeTextDrawing) {
  const char* const captions[] = {"433.0250  test",
                                  " Z            ",
                                  "go \"CSQ\" ",
                                  "fjy/W&AV|",
                                  "\xd0\xa7\xd0\xb0\xd1\x81\xd1\x82\xd0\xbe\xd1\x82\xd0\xb0 145",
                                  "one\ntwo lines"};
  for (const QFont& font : {displayFont(), largeDisplayFont()}) {
    MaskProbe led;
    led.setFont(font);
    for (const char* caption : captions) {
      SCOPED_TRACE(caption);
      led.setText(QString::fromUtf8(caption));
      const QImage composed = led.buildMask();
      ASSERT_FALSE(composed.isNull());
      EXPECT_EQ(composed, led.drawMask());
    }
  }
}

// The dots are the glyphs as a font that is never anti-aliased draws them,
// in plain black and white: the reference is drawn here the long way, with
// such a font on an ordinary image.
TEST(DotMatrixDisplay, MaskIsTheBlackAndWhiteRasterisationOfTheText) {
  const auto reference = [](QFont font, const QString& text) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, metrics.ascent()), text);
    return image;
  };
  QString ascii, latin1;
  for (char16_t c = 0x20; c < 0x7F; ++c) ascii += QChar(c);
  for (char16_t c = 0xA1; c <= 0xFF; ++c) latin1 += QChar(c);
  for (const QFont& font : {displayFont(), largeDisplayFont()}) {
    MaskProbe led;
    led.setFont(font);
    for (const QString& text : {ascii, latin1, QStringLiteral("433.0250 \"CSQ\"")}) {
      SCOPED_TRACE(text.toStdString());
      led.setText(text);
      const QImage expected = reference(font, text);
      EXPECT_EQ(led.buildMask(), expected);
      EXPECT_EQ(led.drawMask(), expected);
    }
  }
}

TEST(DotMatrixDisplay, AccessibleNameIsTheText) {
  DotMatrixDisplay led;
  led.setText(QStringLiteral("433.0250"));
  EXPECT_EQ(led.accessibleName(), QStringLiteral("433.0250"));
  led.setText(QStringLiteral(" Z            "));
  EXPECT_EQ(led.accessibleName(), QStringLiteral(" Z            "));
}
