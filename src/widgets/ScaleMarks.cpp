#include "widgets/ScaleMarks.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace {

constexpr Qt::Alignment kCaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

ScaleMarks::ScaleMarks(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScaleMarks::setMarks(std::vector<Mark> marks) {
  marks_ = std::move(marks);
  update();
}

QRect ScaleMarks::markRect(std::size_t index) const {
  if (index >= marks_.size()) return {};
  const Mark& m = marks_[index];
  const QFontMetrics metrics(font());
  const QPoint at(qRound(m.place.x() * zoom_), qRound(m.place.y() * zoom_));
  return {at, QSize(metrics.horizontalAdvance(m.caption), metrics.height())};
}

void ScaleMarks::setZoom(qreal zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  update();
}

void ScaleMarks::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor background = palette().color(backgroundRole());
  painter.setPen(palette().color(foregroundRole()));
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const QRect r = markRect(i);
    if (!event->rect().intersects(r)) continue;
    painter.fillRect(r, background);
    painter.drawText(r, kCaptionAlignment, marks_[i].caption);
  }
}
