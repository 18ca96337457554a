#pragma once
// A small indicator lamp, 19 x 12 with a lit area of 15 x 8: bright in its
// plastic colour when lit, dark when not.
#include <QColor>
#include <QWidget>

class TIAgaloLED : public QWidget {
  Q_OBJECT
 public:
  explicit TIAgaloLED(QWidget* parent = nullptr);

  bool LedOn() const { return FLedOn; }
  void setLedOn(bool on);
  QColor LedPlasticColor() const { return FLedPlasticColor; }
  void setLedPlasticColor(const QColor& c);
  // What the lamp shows, for screen readers ("signal"); the accessible name
  // becomes "signal: lit" or "signal: dark".
  void setMeaning(const QString& meaning);
  // The colour of the lens when unlit: a dark version of LedPlasticColor.
  QColor unlitColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateAccessibleName();
  bool FLedOn = false;
  QColor FLedPlasticColor{Qt::red};
  QString FMeaning;
};
