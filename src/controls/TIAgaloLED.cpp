#include "controls/TIAgaloLED.h"

#include <QPainter>

namespace {

constexpr int kWidth = 19;
constexpr int kHeight = 12;
// The lit area sits inside a two-pixel rim.
const QRect kLens(2, 2, 15, 8);

}  // namespace

TIAgaloLED::TIAgaloLED(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  updateAccessibleName();
}

void TIAgaloLED::setLedOn(bool on) {
  if (on == FLedOn) return;
  FLedOn = on;
  updateAccessibleName();
  update();
}

void TIAgaloLED::setLedPlasticColor(const QColor& c) {
  if (c == FLedPlasticColor) return;
  FLedPlasticColor = c;
  update();
}

void TIAgaloLED::setMeaning(const QString& meaning) {
  if (meaning == FMeaning) return;
  FMeaning = meaning;
  updateAccessibleName();
}

void TIAgaloLED::updateAccessibleName() {
  const QString state = FLedOn ? QStringLiteral("lit") : QStringLiteral("dark");
  setAccessibleName(FMeaning.isEmpty() ? state : FMeaning + QStringLiteral(": ") + state);
}

void TIAgaloLED::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Rim: a dark bezel with a lighter lower-right edge, like a lamp set into
  // the moulding.
  p.fillRect(rect(), QColor(40, 40, 40));
  p.fillRect(QRect(1, 1, kWidth - 2, kHeight - 2), QColor(10, 10, 10));
  p.setPen(QColor(90, 90, 90));
  p.drawLine(1, kHeight - 1, kWidth - 1, kHeight - 1);
  p.drawLine(kWidth - 1, 1, kWidth - 1, kHeight - 1);

  if (FLedOn) {
    const QColor plastic = FLedPlasticColor;
    p.fillRect(kLens, plastic);
    // A soft glow at the lens edge and a small reflection in the upper left
    // corner make it read as a lit lamp rather than a flat patch.
    const QColor edge = plastic.darker(130);
    p.setPen(edge);
    p.drawRect(kLens.adjusted(0, 0, -1, -1));
    const QColor shine =
        QColor::fromRgbF(plastic.redF() * 0.3f + 0.7f, plastic.greenF() * 0.3f + 0.7f,
                         plastic.blueF() * 0.3f + 0.7f);
    p.fillRect(QRect(kLens.left() + 2, kLens.top() + 1, 4, 1), shine);
    p.fillRect(QRect(kLens.left() + 2, kLens.top() + 2, 2, 1), shine);
  } else {
    p.fillRect(kLens, unlitColor());
  }
}

QColor TIAgaloLED::unlitColor() const {
  // A dark version of the lamp's own colour: the plastic is seen, unlit.
  // Kept to 8 bits a channel so it is exactly the colour that gets painted.
  return QColor(FLedPlasticColor.darker(350).rgb());
}
