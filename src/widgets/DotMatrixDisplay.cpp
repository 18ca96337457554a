#include "widgets/DotMatrixDisplay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

QFont withoutKerning(QFont f) {
  // Without kerning a line is its characters set side by side, which lets the
  // mask be composed from cached glyphs.
  f.setKerning(false);
  return f;
}

// One mask pixel is one dot: grey edge pixels would all turn into lit dots
// and smear the glyphs, so text is drawn into a 1-bit image, where FreeType
// renders it in plain black and white, as it does for a font that is never
// anti-aliased. The font itself keeps its anti-aliasing: the display then
// shares the typeface Qt has loaded for the window's other text, instead of
// loading a second, black-and-white one at start. Returns what draw paints
// in black with the font, on such an image of the size.
QImage inkOf(int width, int height, const QFont& font, const std::function<void(QPainter&)>& draw) {
  QImage surface(width, height, QImage::Format_Mono);
  surface.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  surface.fill(0);
  QPainter painter(&surface);
  painter.setFont(font);
  painter.setPen(Qt::black);
  draw(painter);
  painter.end();
  return surface;
}

}  // namespace

// The ink of each character, rasterised once per font. The text changes on
// every tuning step and every banner tick, and shaping and rasterising the
// whole text each time costs several times more than the dots themselves;
// with kerning off and whole-pixel advances a line is exactly its glyphs set
// side by side, so the mask can be put together from these.
struct DotMatrixDisplay::GlyphCache {
  struct Ink {
    int x, y;  // relative to the pen position at the line's top
  };
  struct Glyph {
    int advance = -1;  // -1: not rasterised yet
    std::vector<Ink> ink;
  };

  explicit GlyphCache(const QFont& f) : font(f), metrics(f) {}

  const Glyph& glyph(QChar c) {
    // Latin-1 covers nearly every text and needs no hashing.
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
    const QImage strip = inkOf(g.advance + 2 * pad, 3 * pad, font, [&](QPainter& painter) {
      painter.drawText(QPoint(pad, pad + metrics.ascent()), QString(c));
    });
    for (int y = 0; y < strip.height(); ++y) {
      const uchar* line = strip.constScanLine(y);
      for (int x = 0; x < strip.width(); ++x) {
        if ((line[x >> 3] >> (7 - (x & 7))) & 1) g.ink.push_back({x - pad, y - pad});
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

DotMatrixDisplay::DotMatrixDisplay(QWidget* parent)
    : QWidget(parent),
      litColor_(0, 255, 0),    // lime
      unlitColor_(0, 128, 0),  // green
      dotSize_(2),
      gapColor_(palette().color(QPalette::Window)),
      maskFont_(withoutKerning(font())) {
  // The control draws its dot image and nothing else: the parent's surface
  // stays visible wherever the image does not reach.
  setAutoFillBackground(false);
  // Switching automatic sizing on sizes the new control to its still empty dot image:
  // 0 x 0 until a caller places it.
  setAutoSize(true);
}

DotMatrixDisplay::~DotMatrixDisplay() = default;

void DotMatrixDisplay::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setAccessibleName(text_);
  rerender();
}

void DotMatrixDisplay::setLitColor(const QColor& c) {
  if (c == litColor_) return;
  litColor_ = c;
  rerender();
}

void DotMatrixDisplay::setUnlitColor(const QColor& c) {
  if (c == unlitColor_) return;
  unlitColor_ = c;
  rerender();
}

void DotMatrixDisplay::setDotSize(std::uint8_t s) {
  if (s < 2 || s == dotSize_) return;
  dotSize_ = s;
  rerender();
}

void DotMatrixDisplay::setAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  if (stale_)
    rerender();
  else
    fitToDots();
}

void DotMatrixDisplay::setGapColor(const QColor& c) {
  if (c == gapColor_) return;
  gapColor_ = c;
  followsParentColor_ = false;
  rerender();
}

void DotMatrixDisplay::setFollowsParentColor(bool on) {
  if (on == followsParentColor_) return;
  followsParentColor_ = on;
  if (!on) return;
  const QColor inherited = parentWindowColor();
  if (inherited == gapColor_) return;
  gapColor_ = inherited;
  rerender();
}

QColor DotMatrixDisplay::parentWindowColor() const {
  // The widget's palette inherits the parent's unless someone set one on the
  // control itself; either way its window colour is what lies around us.
  return palette().color(QPalette::Window);
}

void DotMatrixDisplay::rerender() {
  stale_ = true;
  if (autoSize_) renderDots();
  update();
}

void DotMatrixDisplay::renderIfStale() const {
  // The dots are a cache of the properties: bringing them up to date changes
  // nothing a caller can set.
  if (stale_) const_cast<DotMatrixDisplay*>(this)->renderDots();
}

const QImage& DotMatrixDisplay::textMask() const {
  renderIfStale();
  return textMask_;
}

const QImage& DotMatrixDisplay::dotImage() const {
  renderIfStale();
  return dotImage_;
}

namespace {

// Line breaks start new lines and nothing else is interpreted: no word
// wrapping, '&' is an ordinary character. Each line is measured with its
// leading and trailing spaces, so a text padded with blanks lights the width
// its blanks take.
QStringList textLines(const QString& text) { return text.split(QLatin1Char('\n')); }

int textHeight(const QFontMetrics& metrics, const QString& text, qsizetype lineCount) {
  if (text.isEmpty()) return 0;
  return metrics.height() + static_cast<int>(lineCount - 1) * metrics.lineSpacing();
}

QImage whiteMask(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  QImage mask(width, height, QImage::Format_RGB32);
  mask.fill(Qt::white);
  return mask;
}

}  // namespace

QImage DotMatrixDisplay::drawMask() const {
  const QStringList lines = textLines(text_);
  const QFontMetrics metrics(maskFont_);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int height = textHeight(metrics, text_, lines.size());
  if (width <= 0 || height <= 0) return {};
  const QImage ink = inkOf(width, height, maskFont_, [&](QPainter& painter) {
    for (int i = 0; i < lines.size(); ++i)
      painter.drawText(QPoint(0, metrics.ascent() + i * metrics.lineSpacing()), lines[i]);
  });
  return ink.convertToFormat(QImage::Format_RGB32);
}

QImage DotMatrixDisplay::buildMask() {
  const QStringList lines = textLines(text_);
  for (const QString& line : lines) {
    if (!GlyphCache::simple(line)) return drawMask();
  }
  if (!glyphs_) glyphs_ = std::make_unique<GlyphCache>(maskFont_);
  GlyphCache& cache = *glyphs_;

  int width = 0;
  for (const QString& line : lines) {
    int advance = 0;
    for (QChar c : line) advance += cache.glyph(c).advance;
    width = std::max(width, advance);
  }
  QImage mask = whiteMask(width, textHeight(cache.metrics, text_, lines.size()));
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

void DotMatrixDisplay::renderDots() {
  ++renderCount_;
  stale_ = false;
  textMask_ = QImage();
  QImage mask = buildMask();
  if (!mask.isNull() && mask.format() != QImage::Format_RGB32 &&
      mask.format() != QImage::Format_ARGB32) {
    mask = mask.convertToFormat(QImage::Format_RGB32);
  }
  textMask_ = mask;
  textWidth_ = textMask_.width();
  textHeight_ = textMask_.height();

  const int pitch = dotSize_ + 1;
  dotImage_ = QImage();
  if (textWidth_ > 0 && textHeight_ > 0) {
    dotImage_ = QImage(textWidth_ * pitch, textHeight_ * pitch, QImage::Format_RGB32);
  }
  fitToDots();
  if (dotImage_.isNull()) return;

  dotImage_.fill(gapColor_);
  // The control's size is read after the size adjustment: with automatic sizing off
  // only the dots that fit inside the control are drawn.
  const int columns = std::min(textWidth_, int(width() / zoom_) / pitch);
  const int rows = std::min(textHeight_, int(height() / zoom_) / pitch);
  const QRgb lit = litColor_.rgb();
  const QRgb unlit = unlitColor_.rgb();
  const int side = dotSize_;
  const auto lineBytes = static_cast<std::size_t>(columns * pitch) * sizeof(QRgb);
  for (int y = 0; y < rows; ++y) {
    const auto* maskLine = reinterpret_cast<const QRgb*>(textMask_.constScanLine(y));
    auto* first = reinterpret_cast<QRgb*>(dotImage_.scanLine(y * pitch));
    for (int x = 0; x < columns; ++x) {
      // Anything but pure white is ink, whatever its shade.
      const QRgb colour = (maskLine[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? unlit : lit;
      QRgb* dot = first + x * pitch;
      for (int i = 0; i < side; ++i) dot[i] = colour;
    }
    // The other pixel lines of this dot row are the same as its first; the
    // gap line below them keeps the gap colour.
    for (int line = 1; line < side; ++line) {
      std::memcpy(dotImage_.scanLine(y * pitch + line), first, lineBytes);
    }
  }
}

void DotMatrixDisplay::fitToDots() {
  if (!autoSize_) return;
  resize(dotImage_.size());
}

void DotMatrixDisplay::paintEvent(QPaintEvent*) {
  renderIfStale();
  if (dotImage_.isNull()) return;
  QPainter painter(this);
  // Zoomed, each dot and gap grows whole: no smoothing to blur them.
  if (zoom_ != 1) painter.scale(zoom_, zoom_);
  painter.drawImage(0, 0, dotImage_);
}

void DotMatrixDisplay::setZoom(qreal zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  rerender();
}

void DotMatrixDisplay::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange: {
      // Qt also reports changes that leave the resolved font as it was (a
      // parent re-polished); only a real change is worth a rendering.
      const QFont next = withoutKerning(font());
      if (next == maskFont_) break;
      maskFont_ = next;
      glyphs_.reset();
      rerender();
      break;
    }
    case QEvent::PaletteChange:
      if (followsParentColor_) {
        const QColor inherited = parentWindowColor();
        if (inherited == gapColor_) break;
        gapColor_ = inherited;
        rerender();
      }
      break;
    default:
      break;
  }
}
