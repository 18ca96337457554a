#include "controls/TDynaLED.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

QFont withoutAntialiasing(QFont f) {
  // One mask pixel is one dot: grey edge pixels would all turn into lit dots
  // and smear the glyphs, so the mask is rasterised in plain black and white.
  f.setStyleStrategy(QFont::NoAntialias);
  // Without kerning a line is its characters set side by side, which lets the
  // mask be composed from cached glyphs.
  f.setKerning(false);
  return f;
}

}  // namespace

// The ink of each character, rasterised once per font. A caption changes on
// every tuning step and every banner tick, and shaping and rasterising the
// whole text each time costs several times more than the dots themselves;
// with kerning off and whole-pixel advances a line is exactly its glyphs set
// side by side, so the mask can be put together from these.
struct TDynaLED::GlyphCache {
  struct Ink {
    int x, y;  // relative to the pen position at the line's top
  };
  struct Glyph {
    int advance = -1;  // -1: not rasterised yet
    std::vector<Ink> ink;
  };

  explicit GlyphCache(const QFont& f) : font(f), metrics(f) {}

  const Glyph& glyph(QChar c) {
    // Latin-1 covers nearly every caption and needs no hashing.
    if (c.unicode() < latin1.size()) {
      Glyph& g = latin1[c.unicode()];
      if (g.advance < 0) g = rasterise(c);
      return g;
    }
    auto it = glyphs.find(c.unicode());
    if (it != glyphs.end()) return *it;
    return *glyphs.insert(c.unicode(), rasterise(c));
  }

  Glyph rasterise(QChar c) const {
    Glyph g;
    g.advance = metrics.horizontalAdvance(c);
    // Room on every side for ink that reaches past the advance or the line.
    const int pad = metrics.height();
    QImage strip(g.advance + 2 * pad, 3 * pad, QImage::Format_RGB32);
    strip.fill(Qt::white);
    {
      QPainter painter(&strip);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(QPoint(pad, pad + metrics.ascent()), QString(c));
    }
    for (int y = 0; y < strip.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
      for (int x = 0; x < strip.width(); ++x) {
        if ((line[x] & 0x00FFFFFFu) != 0x00FFFFFFu) g.ink.push_back({x - pad, y - pad});
      }
    }
    return g;
  }

  // Characters that are drawn one by one without shaping: no combining marks,
  // no surrogate pairs, no scripts that join or reorder their letters.
  static bool simple(const QString& text) {
    for (QChar c : text) {
      if (c.isSurrogate() || c.isMark() || !c.isPrint()) return false;
      const QChar::Script script = c.script();
      if (script != QChar::Script_Common && script != QChar::Script_Latin &&
          script != QChar::Script_Cyrillic && script != QChar::Script_Greek) {
        return false;
      }
    }
    return true;
  }

  QFont font;
  QFontMetrics metrics;
  std::array<Glyph, 256> latin1;
  QHash<char16_t, Glyph> glyphs;
};

TDynaLED::TDynaLED(QWidget* parent)
    : QWidget(parent),
      FForeColor(0, 255, 0),  // clLime
      FBackColor(0, 128, 0),  // clGreen
      FScale(2),
      FColor(palette().color(QPalette::Window)),
      FMaskFont(withoutAntialiasing(font())) {
  // The control draws its dot image and nothing else: the parent's surface
  // stays visible wherever the image does not reach.
  setAutoFillBackground(false);
  // Switching AutoSize on sizes the new control to its still empty dot image:
  // 0 x 0 until a caller places it.
  setAutoSize(true);
}

TDynaLED::~TDynaLED() = default;

void TDynaLED::setCaption(const QString& text) {
  if (text == FCaption) return;
  FCaption = text;
  setAccessibleName(FCaption);
  rerender();
}

void TDynaLED::setForeColor(const QColor& c) {
  if (c == FForeColor) return;
  FForeColor = c;
  rerender();
}

void TDynaLED::setBackColor(const QColor& c) {
  if (c == FBackColor) return;
  FBackColor = c;
  rerender();
}

void TDynaLED::setScale(std::uint8_t s) {
  if (s < 2 || s == FScale) return;
  FScale = s;
  rerender();
}

void TDynaLED::setAutoSize(bool on) {
  if (on == FAutoSize) return;
  FAutoSize = on;
  adjustSize_();
}

void TDynaLED::setColor(const QColor& c) {
  if (c == FColor) return;
  FColor = c;
  FParentColor = false;
  rerender();
}

void TDynaLED::setParentColor(bool on) {
  if (on == FParentColor) return;
  FParentColor = on;
  if (!on) return;
  const QColor inherited = parentWindowColor();
  if (inherited == FColor) return;
  FColor = inherited;
  rerender();
}

QColor TDynaLED::parentWindowColor() const {
  // The widget's palette inherits the parent's unless someone set one on the
  // control itself; either way its window colour is what lies around us.
  return palette().color(QPalette::Window);
}

void TDynaLED::rerender() {
  RenderText();
  update();
}

namespace {

// Line breaks start new lines and nothing else is interpreted: no word
// wrapping, '&' is an ordinary character. Each line is measured with its
// leading and trailing spaces, so a caption padded with blanks lights the width
// its blanks take.
QStringList captionLines(const QString& caption) { return caption.split(QLatin1Char('\n')); }

int textHeight(const QFontMetrics& metrics, const QString& caption, qsizetype lineCount) {
  if (caption.isEmpty()) return 0;
  return metrics.height() + static_cast<int>(lineCount - 1) * metrics.lineSpacing();
}

QImage whiteMask(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage mask(width, height, QImage::Format_RGB32);
  mask.fill(Qt::white);
  return mask;
}

}  // namespace

QImage TDynaLED::drawMask() const {
  const QStringList lines = captionLines(FCaption);
  const QFontMetrics metrics(FMaskFont);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  QImage mask = whiteMask(width, textHeight(metrics, FCaption, lines.size()));
  if (mask.isNull()) return mask;
  QPainter painter(&mask);
  painter.setFont(FMaskFont);
  painter.setPen(Qt::black);
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(QPoint(0, metrics.ascent() + i * metrics.lineSpacing()), lines[i]);
  }
  return mask;
}

QImage TDynaLED::buildMask() {
  const QStringList lines = captionLines(FCaption);
  for (const QString& line : lines) {
    if (!GlyphCache::simple(line)) return drawMask();
  }
  if (!FGlyphs) FGlyphs = std::make_unique<GlyphCache>(FMaskFont);
  GlyphCache& cache = *FGlyphs;

  int width = 0;
  for (const QString& line : lines) {
    int advance = 0;
    for (QChar c : line) advance += cache.glyph(c).advance;
    width = std::max(width, advance);
  }
  QImage mask = whiteMask(width, textHeight(cache.metrics, FCaption, lines.size()));
  if (mask.isNull()) return mask;

  const int height = mask.height();
  const auto stride = mask.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  auto* pixels = reinterpret_cast<QRgb*>(mask.bits());
  for (int i = 0; i < lines.size(); ++i) {
    const int top = i * cache.metrics.lineSpacing();
    int pen = 0;
    for (QChar c : lines[i]) {
      const GlyphCache::Glyph& g = cache.glyph(c);
      const GlyphCache::Ink* ink = g.ink.data();
      const std::size_t count = g.ink.size();
      for (std::size_t k = 0; k < count; ++k) {
        const int x = pen + ink[k].x;
        const int y = top + ink[k].y;
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * stride + x] = 0xFF000000u;
      }
      pen += g.advance;
    }
  }
  return mask;
}

void TDynaLED::RenderText() {
  ++FRenderCount;
  FTextMask = QImage();
  QImage mask = buildMask();
  if (!mask.isNull() && mask.format() != QImage::Format_RGB32 &&
      mask.format() != QImage::Format_ARGB32) {
    mask = mask.convertToFormat(QImage::Format_RGB32);
  }
  FTextMask = mask;
  FTextWidth = FTextMask.width();
  FTextHeight = FTextMask.height();

  const int pitch = FScale + 1;
  FDotImage = QImage();
  if (FTextWidth > 0 && FTextHeight > 0) {
    FDotImage = QImage(FTextWidth * pitch, FTextHeight * pitch, QImage::Format_RGB32);
  }
  adjustSize_();
  if (FDotImage.isNull()) return;

  FDotImage.fill(FColor);
  // The control's size is read after the size adjustment: with AutoSize off
  // only the dots that fit inside the control are drawn.
  const int columns = std::min(FTextWidth, width() / pitch);
  const int rows = std::min(FTextHeight, height() / pitch);
  const QRgb lit = FForeColor.rgb();
  const QRgb unlit = FBackColor.rgb();
  const int side = FScale;
  const auto lineBytes = static_cast<std::size_t>(columns * pitch) * sizeof(QRgb);
  for (int y = 0; y < rows; ++y) {
    const auto* maskLine = reinterpret_cast<const QRgb*>(FTextMask.constScanLine(y));
    auto* first = reinterpret_cast<QRgb*>(FDotImage.scanLine(y * pitch));
    for (int x = 0; x < columns; ++x) {
      // Anything but pure white is ink, whatever its shade.
      const QRgb colour = (maskLine[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? unlit : lit;
      QRgb* dot = first + x * pitch;
      for (int i = 0; i < side; ++i) dot[i] = colour;
    }
    // The other pixel lines of this dot row are the same as its first; the
    // gap line below them keeps Color.
    for (int line = 1; line < side; ++line) {
      std::memcpy(FDotImage.scanLine(y * pitch + line), first, lineBytes);
    }
  }
}

void TDynaLED::adjustSize_() {
  if (!FAutoSize) return;
  resize(FDotImage.size());
}

void TDynaLED::paintEvent(QPaintEvent*) {
  if (FDotImage.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, FDotImage);
}

void TDynaLED::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange: {
      // Qt also reports changes that leave the resolved font as it was (a
      // parent re-polished); only a real change is worth a rendering.
      const QFont next = withoutAntialiasing(font());
      if (next == FMaskFont) break;
      FMaskFont = next;
      FGlyphs.reset();
      rerender();
      break;
    }
    case QEvent::PaletteChange:
      if (FParentColor) {
        const QColor inherited = parentWindowColor();
        if (inherited == FColor) break;
        FColor = inherited;
        rerender();
      }
      break;
    default:
      break;
  }
}
