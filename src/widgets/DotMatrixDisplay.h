#pragma once
// A dot-matrix text display: the text is drawn with an ordinary font into a
// small black-on-white mask, one mask pixel per dot, and each mask pixel
// becomes a dotSize x dotSize square dot at a pitch of dotSize + 1: lit in
// litColor where the mask has ink (any pixel that is not pure white), unlit in
// unlitColor elsewhere; the gaps and every cell not drawn keep gapColor.
//
// The control paints only its dot image; the rest of its area is left alone,
// so whatever lies behind it (the parent's picture) shows through.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class DotMatrixDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit DotMatrixDisplay(QWidget* parent = nullptr);
  ~DotMatrixDisplay() override;

  const QString& text() const { return text_; }
  void setText(const QString& text);
  QColor litColor() const { return litColor_; }
  void setLitColor(const QColor& c);
  QColor unlitColor() const { return unlitColor_; }
  void setUnlitColor(const QColor& c);
  std::uint8_t dotSize() const { return dotSize_; }
  // Values below 2 are refused: the old value stays.
  void setDotSize(std::uint8_t s);
  // The dots drawn this many times larger (a zoomed window): the control's
  // size holds the zoomed dots.
  qreal zoom() const { return zoom_; }
  void setZoom(qreal zoom);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  // The gap colour (the control's own colour). While followsParentColor is
  // true it follows the parent's window colour; setGapColor with a new colour
  // turns that off.
  QColor gapColor() const { return gapColor_; }
  void setGapColor(const QColor& c);
  bool followsParentColor() const { return followsParentColor_; }
  void setFollowsParentColor(bool on);
  // Font is QWidget's font (setFont, or inherited from the parent); a change
  // renders again.
  //
  // With automatic sizing a change renders at once, since the control's size
  // follows the dots. Without it a change only marks the dots out of date,
  // and they are rendered once, when next painted or asked for: a control set
  // up property by property (a window being built) renders once, not once a
  // property.

  // Builds the text mask and the dot image; does not repaint by itself.
  virtual void renderDots();

  // Both are rendered first if out of date.
  const QImage& textMask() const;
  const QImage& dotImage() const;
  // How many renderings have run (lets tests see that nothing rendered).
  int renderCount() const { return renderCount_; }

 protected:
  // Draws the text black on white into an image exactly as large as the
  // text, one pixel per dot. Tests override it to feed a hand-made mask.
  virtual QImage buildMask();
  // The same mask drawn by rasterising the whole text at once; buildMask
  // composes it from cached glyphs where it can, which gives the same pixels.
  QImage drawMask() const;
  // The font the mask is drawn with: the control's font without kerning. It
  // is rasterised in black and white, without anti-aliasing.
  const QFont& maskFont() const { return maskFont_; }

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fitToDots();
  void rerender();
  void renderIfStale() const;
  QColor parentWindowColor() const;
  struct GlyphCache;

  QImage textMask_;
  QImage dotImage_;
  qreal zoom_ = 1;
  int textWidth_ = 0;
  int textHeight_ = 0;
  QColor litColor_;
  QColor unlitColor_;
  std::uint8_t dotSize_ = 2;
  bool autoSize_ = false;
  QColor gapColor_;
  bool followsParentColor_ = true;
  QFont maskFont_;
  std::unique_ptr<GlyphCache> glyphs_;
  QString text_;
  int renderCount_ = 0;
  bool stale_ = false;
};
