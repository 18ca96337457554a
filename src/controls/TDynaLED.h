#pragma once
// A dot-matrix text display: the caption is drawn with an ordinary font into a
// small black-on-white mask, one mask pixel per dot, and each mask pixel
// becomes a Scale x Scale square dot at a pitch of Scale + 1: lit in ForeColor
// where the mask has ink (any pixel that is not pure white), unlit in
// BackColor elsewhere; the gaps and every cell not drawn keep Color.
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

class TDynaLED : public QWidget {
  Q_OBJECT
 public:
  explicit TDynaLED(QWidget* parent = nullptr);
  ~TDynaLED() override;

  const QString& Caption() const { return FCaption; }
  void setCaption(const QString& text);
  QColor ForeColor() const { return FForeColor; }
  void setForeColor(const QColor& c);
  QColor BackColor() const { return FBackColor; }
  void setBackColor(const QColor& c);
  std::uint8_t Scale() const { return FScale; }
  // Values below 2 are refused: the old value stays.
  void setScale(std::uint8_t s);
  bool AutoSize() const { return FAutoSize; }
  void setAutoSize(bool on);
  // The gap colour (the control's own colour). While ParentColor is true it
  // follows the parent's window colour; setColor with a new colour turns
  // ParentColor off.
  QColor Color() const { return FColor; }
  void setColor(const QColor& c);
  bool ParentColor() const { return FParentColor; }
  void setParentColor(bool on);
  // Font is QWidget's font (setFont, or inherited from the parent); a change
  // renders again.

  // Builds TextMask and DotImage; does not repaint by itself.
  virtual void RenderText();

  const QImage& TextMask() const { return FTextMask; }
  const QImage& DotImage() const { return FDotImage; }
  // How many renderings have run (lets tests see that nothing rendered).
  int renderCount() const { return FRenderCount; }

 protected:
  // Draws the caption black on white into an image exactly as large as the
  // text, one pixel per dot. Tests override it to feed a hand-made mask.
  virtual QImage buildMask();
  // The same mask drawn by rasterising the whole text at once; buildMask
  // composes it from cached glyphs where it can, which gives the same pixels.
  QImage drawMask() const;
  // The font the mask is drawn with: the control's font, rasterised without
  // anti-aliasing and without kerning.
  const QFont& maskFont() const { return FMaskFont; }

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void adjustSize_();
  void rerender();
  QColor parentWindowColor() const;
  struct GlyphCache;

  QImage FTextMask;
  QImage FDotImage;
  int FTextWidth = 0;
  int FTextHeight = 0;
  QColor FForeColor;
  QColor FBackColor;
  std::uint8_t FScale = 2;
  bool FAutoSize = false;
  QColor FColor;
  bool FParentColor = true;
  QFont FMaskFont;
  std::unique_ptr<GlyphCache> FGlyphs;
  QString FCaption;
  int FRenderCount = 0;
};
