#include "widgets/IndicatorLamp.h"

#include <QPainter>

namespace {

constexpr int kWidth = 19;
constexpr int kHeight = 12;
// The lit area sits inside a two-pixel rim.
const QRect kLens(2, 2, 15, 8);

}  // namespace

IndicatorLamp::IndicatorLamp(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  updateAccessibleName();
}

void IndicatorLamp::setLit(bool on) {
  if (on == lit_) return;
  lit_ = on;
  updateAccessibleName();
  update();
}

void IndicatorLamp::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  update();
}

void IndicatorLamp::setMeaning(const QString& meaning) {
  if (meaning == meaning_) return;
  meaning_ = meaning;
  updateAccessibleName();
}

void IndicatorLamp::updateAccessibleName() {
  const QString state = lit_ ? QStringLiteral("lit") : QStringLiteral("dark");
  setAccessibleName(meaning_.isEmpty() ? state : meaning_ + QStringLiteral(": ") + state);
}

void IndicatorLamp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Rim: a dark bezel with a lighter lower-right edge, like a lamp set into
  // the moulding.
  p.fillRect(rect(), QColor(40, 40, 40));
  p.fillRect(QRect(1, 1, kWidth - 2, kHeight - 2), QColor(10, 10, 10));
  p.setPen(QColor(90, 90, 90));
  p.drawLine(1, kHeight - 1, kWidth - 1, kHeight - 1);
  p.drawLine(kWidth - 1, 1, kWidth - 1, kHeight - 1);

  if (lit_) {
    const QColor plastic = color_;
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

QColor IndicatorLamp::unlitColor() const {
  // A dark version of the lamp's own colour: the plastic is seen, unlit.
  // Kept to 8 bits a channel so it is exactly the colour that gets painted.
  return QColor(color_.darker(350).rgb());
}
