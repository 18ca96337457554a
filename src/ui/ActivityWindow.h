#pragma once
// The activity window: what the scanner heard today, as a bar per channel
// (its height the time on air or the number of signals, its colour how
// recently it was heard; hovering tells the figures, a click tunes there and
// stops the scanner) and as a timeline of the last hour, scrollable back
// through the day. It draws again at most four times a second however fast
// records come, and exports what it shows as a PNG picture. It mirrors the
// panel's activityVisible and activityByHits.
#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <functional>

class ActivityChart;
class ActivityTimeline;
class OperatorActions;
class PanelState;
class QRadioButton;
class QScrollBar;
class QTabWidget;

class ActivityWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int RedrawIntervalMs = 250;
  static constexpr int TimelineMinutes = 60;

  ActivityWindow(PanelState& state, OperatorActions& actions);
  ~ActivityWindow() override;

  // The clock the picture reads "now" from (tests set their own).
  std::function<QDateTime()> now = &QDateTime::currentDateTime;
  // Asks for the PNG file to write; empty when the operator changed their
  // mind. A file dialog unless replaced (tests).
  std::function<QString()> choosePictureFile;

  ActivityChart* chart() const { return chart_; }
  ActivityTimeline* timeline() const { return timeline_; }
  // Draws the picture from the history now, whatever the redraw limit.
  void redraw();
  // Writes the picture shown as PNG; false, with a box, when it cannot.
  bool exportPicture(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void scheduleRedraw();

  PanelState& state_;
  OperatorActions& actions_;
  QTabWidget* views_ = nullptr;
  ActivityChart* chart_ = nullptr;
  ActivityTimeline* timeline_ = nullptr;
  QScrollBar* timelineScroll_ = nullptr;
  QRadioButton* byTime_ = nullptr;
  QRadioButton* byHits_ = nullptr;
  QTimer redrawLimit_;
  QTimer ageing_;
  bool redrawPending_ = false;
  std::vector<std::uint32_t> shownHz_;
};
