#include "widgets/ActivityChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(0xFA, 0xFA, 0xF7);
const QColor kGrid(0xDD, 0xDD, 0xD8);
const QColor kText(0x30, 0x30, 0x30);

// A round number at or above v for the top of the value scale: 1, 2 or 5
// times a power of ten.
double niceCeiling(double v) {
  if (v <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= v) return m * power;
  return 10 * power;
}

QString scaleText(double v) { return QString::number(v, 'g', 6); }

}  // namespace

// ---- bars ----

ActivityChart::ActivityChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("activityChart"));
  setMouseTracking(true);
  setMinimumSize(240, 160);
}

void ActivityChart::setBars(std::vector<ChartBar> bars, const QString& unit) {
  bars_ = std::move(bars);
  unit_ = unit;
  update();
}

QRect ActivityChart::plotArea() const {
  const QFontMetrics fm(font());
  const int left = fm.horizontalAdvance(QStringLiteral("00000")) + 10;
  const int bottom = fm.horizontalAdvance(QStringLiteral("000.0000")) + 10;
  return QRect(left, fm.height() + 6, width() - left - 8, height() - bottom - fm.height() - 6);
}

double ActivityChart::scaleTop() const {
  double top = 0;
  for (const ChartBar& b : bars_) top = std::max(top, b.value);
  return niceCeiling(top);
}

QRect ActivityChart::barColumn(int i) const {
  const QRect plot = plotArea();
  if (bars_.empty() || i < 0 || i >= int(bars_.size())) return {};
  // A few channels heard make bars of a sensible width, from the left.
  const double pitch = std::min(double(plot.width()) / double(bars_.size()), double(MaxPitch));
  const int x0 = plot.left() + int(std::lround(i * pitch));
  const int x1 = plot.left() + int(std::lround((i + 1) * pitch));
  // A gap between bars once they are wide enough to spare one.
  const int gap = x1 - x0 >= 6 ? std::max(1, (x1 - x0) / 5) : 0;
  return QRect(x0 + gap / 2, plot.top(), std::max(1, x1 - x0 - gap), plot.height());
}

int ActivityChart::barAt(QPoint p) const {
  const QRect plot = plotArea();
  if (bars_.empty() || !plot.adjusted(0, 0, 0, 1).contains(p)) return -1;
  for (int i = 0; i < int(bars_.size()); ++i) {
    const QRect column = barColumn(i);
    if (p.x() >= column.left() && p.x() <= column.right()) return i;
  }
  return -1;
}

void ActivityChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBackground);
  const QRect plot = plotArea();
  const QFontMetrics fm(font());
  const double top = scaleTop();

  // The value scale: four steps, with the unit above it.
  p.setPen(kText);
  p.drawText(QRect(0, 0, plot.left() + 40, fm.height() + 4), Qt::AlignLeft | Qt::AlignVCenter,
             unit_);
  for (int k = 0; k <= 4; ++k) {
    const int y = plot.bottom() - int(std::lround(plot.height() * k / 4.0));
    p.setPen(kGrid);
    p.drawLine(plot.left(), y, plot.right(), y);
    p.setPen(kText);
    p.drawText(QRect(0, y - fm.height() / 2, plot.left() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, scaleText(top * k / 4.0));
  }
  if (bars_.empty()) {
    p.drawText(plot, Qt::AlignCenter, tr("Nothing heard yet"));
    return;
  }

  // Labels under the bars, upright, as many as fit without touching.
  const int pitch = std::max(1, std::min(plot.width() / int(bars_.size()), int(MaxPitch)));
  const int every = std::max(1, (fm.height() + 2 + pitch - 1) / pitch);
  for (int i = 0; i < int(bars_.size()); ++i) {
    const ChartBar& b = bars_[std::size_t(i)];
    const QRect column = barColumn(i);
    const int h = int(std::lround(plot.height() * std::clamp(b.value / top, 0.0, 1.0)));
    if (h > 0) p.fillRect(QRect(column.left(), plot.bottom() + 1 - h, column.width(), h), b.color);
    if (i % every != 0) continue;
    p.save();
    p.translate(column.center().x() + fm.ascent() / 2, plot.bottom() + 4);
    p.rotate(-90);
    p.setPen(kText);
    p.drawText(QRect(-fm.horizontalAdvance(b.label), -fm.ascent(), fm.horizontalAdvance(b.label),
                     fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, b.label);
    p.restore();
  }
  p.setPen(kText);
  p.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);
}

void ActivityChart::mouseMoveEvent(QMouseEvent* event) {
  const int i = barAt(event->position().toPoint());
  if (i < 0) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(event->globalPosition().toPoint(), bars_[std::size_t(i)].details, this,
                     barColumn(i));
}

void ActivityChart::mousePressEvent(QMouseEvent* event) {
  const int i = barAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && i >= 0) emit barClicked(i);
}

// ---- timeline ----

ActivityTimeline::ActivityTimeline(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("activityTimeline"));
}

void ActivityTimeline::setRows(std::vector<TimelineRow> rows, const QDateTime& from,
                               const QDateTime& to) {
  rows_ = std::move(rows);
  from_ = from;
  to_ = to;
  updateGeometry();
  update();
}

int ActivityTimeline::rowHeight() const { return QFontMetrics(font()).height() + 2; }

QSize ActivityTimeline::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {240, (int(rows_.size()) + 2) * rowHeight() + fm.height()};
}

QRect ActivityTimeline::plotArea() const {
  const QFontMetrics fm(font());
  const int left = fm.horizontalAdvance(QStringLiteral("000.0000")) + 10;
  return QRect(left, fm.height() + 6, width() - left - 8, int(rows_.size()) * rowHeight());
}

int ActivityTimeline::rowAt(QPoint p) const {
  const QRect plot = plotArea();
  if (p.y() < plot.top() || p.y() > plot.bottom()) return -1;
  const int i = (p.y() - plot.top()) / rowHeight();
  return i < int(rows_.size()) ? i : -1;
}

void ActivityTimeline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBackground);
  const QRect plot = plotArea();
  const QFontMetrics fm(font());
  const qint64 span = std::max<qint64>(1, from_.msecsTo(to_));
  auto xOf = [&](const QDateTime& t) {
    const double f = std::clamp(double(from_.msecsTo(t)) / double(span), 0.0, 1.0);
    return plot.left() + int(std::lround(f * plot.width()));
  };

  // Time marks every ten minutes, with the time above.
  QDateTime mark = from_;
  mark.setTime(QTime(from_.time().hour(), from_.time().minute() / 10 * 10));
  if (mark < from_) mark = mark.addSecs(600);
  for (; mark <= to_; mark = mark.addSecs(600)) {
    const int x = xOf(mark);
    p.setPen(kGrid);
    p.drawLine(x, plot.top(), x, std::max(plot.bottom(), plot.top() + rowHeight()));
    p.setPen(kText);
    const QString text = mark.toString(QStringLiteral("HH:mm"));
    p.drawText(x - fm.horizontalAdvance(text) / 2, fm.ascent() + 2, text);
  }
  if (rows_.empty()) {
    p.drawText(rect().adjusted(0, fm.height() + 6, 0, 0), Qt::AlignCenter, tr("Nothing heard yet"));
    return;
  }
  for (int i = 0; i < int(rows_.size()); ++i) {
    const TimelineRow& row = rows_[std::size_t(i)];
    const int y = plot.top() + i * rowHeight();
    if (i % 2) p.fillRect(QRect(0, y, width(), rowHeight()), QColor(0xF0, 0xF0, 0xEA));
    p.setPen(kText);
    p.drawText(QRect(0, y, plot.left() - 6, rowHeight()), Qt::AlignRight | Qt::AlignVCenter,
               row.label);
    for (const auto& [start, end] : row.spans) {
      const int x0 = xOf(start);
      // A short signal still shows as a mark.
      const int x1 = std::max(xOf(end), x0 + 2);
      p.fillRect(QRect(x0, y + 2, x1 - x0, rowHeight() - 4), QColor(0x2B, 0x6C, 0xB0));
    }
  }
}

void ActivityTimeline::mousePressEvent(QMouseEvent* event) {
  const int i = rowAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && i >= 0) emit rowClicked(i);
}
