#pragma once
// A dot-matrix text display: the caption is drawn with an ordinary font into a
// small black-on-white mask, one mask pixel per dot, and each mask pixel
// becomes a Scale x Scale square dot at a pitch of Scale + 1: lit in ForeColor
// where the mask has ink (any pixel that is not pure white), unlit in
// BackColor elsewhere; the gaps and every cell not drawn keep Color.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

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
  void setScale(std::uint8_t s);
  bool AutoSize() const { return FAutoSize; }
  void setAutoSize(bool on);
  // The gap colour (the control's own colour).
  QColor Color() const { return FColor; }
  void setColor(const QColor& c);
  // Font is QWidget's font (setFont); a change renders again.

  // Builds TextMask and DotImage; does not repaint by itself.
  virtual void RenderText();

  const QImage& TextMask() const { return FTextMask; }
  const QImage& DotImage() const { return FDotImage; }
  // How many renderings have run (lets tests see that nothing rendered).
  int renderCount() const { return FRenderCount; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void adjustSize_();
  void rerender();

  QImage FTextMask;
  QImage FDotImage;
  int FTextWidth = 0;
  int FTextHeight = 0;
  QColor FForeColor;
  QColor FBackColor;
  std::uint8_t FScale = 2;
  bool FAutoSize = false;
  QColor FColor;
  QString FCaption;
  int FRenderCount = 0;
};
