#pragma once
// Two pictures of how busy a set of channels was: a bar chart, one bar per
// channel, and a timeline, one row per channel with its busy periods marked
// across a stretch of time. Both know nothing of radios: they draw labels,
// values, colours and spans, tell what is under the mouse, and report a
// click on a bar or a row.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <vector>

struct ChartBar {
  QString label;
  double value = 0;
  QColor color;
  QString details;  // shown while the mouse rests on the bar
};

class ActivityChart : public QWidget {
  Q_OBJECT

 public:
  // The widest a bar's column grows, gap included.
  static constexpr int MaxPitch = 40;

  explicit ActivityChart(QWidget* parent = nullptr);

  void setBars(std::vector<ChartBar> bars, const QString& unit);
  const std::vector<ChartBar>& bars() const { return bars_; }
  // Where bar i is drawn at its full height (its plot column), and the bar
  // under a point (-1: none).
  QRect barColumn(int i) const;
  int barAt(QPoint p) const;
  QSize sizeHint() const override { return {560, 300}; }

 signals:
  void barClicked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect plotArea() const;
  double scaleTop() const;

  std::vector<ChartBar> bars_;
  QString unit_;
};

struct TimelineRow {
  QString label;
  std::vector<std::pair<QDateTime, QDateTime>> spans;
};

class ActivityTimeline : public QWidget {
  Q_OBJECT

 public:
  explicit ActivityTimeline(QWidget* parent = nullptr);

  void setRows(std::vector<TimelineRow> rows, const QDateTime& from, const QDateTime& to);
  int rowAt(QPoint p) const;
  QSize sizeHint() const override { return {560, 300}; }
  QSize minimumSizeHint() const override;

 signals:
  void rowClicked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int rowHeight() const;
  QRect plotArea() const;

  std::vector<TimelineRow> rows_;
  QDateTime from_;
  QDateTime to_;
};
