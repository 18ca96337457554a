#pragma once
// A small indicator lamp, 19 x 12 with a lit area of 15 x 8: bright in its
// plastic colour when lit, dark when not.
#include <QColor>
#include <QWidget>

class IndicatorLamp : public QWidget {
  Q_OBJECT
 public:
  explicit IndicatorLamp(QWidget* parent = nullptr);

  bool isLit() const { return lit_; }
  void setLit(bool on);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  // What the lamp shows, for screen readers ("signal"); the accessible name
  // becomes "signal: lit" or "signal: dark".
  void setMeaning(const QString& meaning);
  // The colour of the lens when unlit: a dark version of color.
  QColor unlitColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateAccessibleName();
  bool lit_ = false;
  QColor color_{Qt::red};
  QString meaning_;
};
