#include "ui/ActivityWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "panel/OperatorActions.h"
#include "panel/PanelState.h"
#include "widgets/ActivityChart.h"
#include "widgets/Fonts.h"

namespace {

// The colours' meaning, under the chart.
QString legendText() {
  const struct {
    qint64 ageMs;
    const char* text;
  } steps[] = {{0, "this minute"},
               {5 * 60'000, "10 min"},
               {30 * 60'000, "hour"},
               {3 * 3600'000, "6 h"},
               {24 * 3600'000, "earlier"}};
  QString html = QStringLiteral("last heard: ");
  for (const auto& s : steps)
    html += QStringLiteral("<span style=\"color:%1\">\u25A0</span> %2 &nbsp;")
                .arg(QColor::fromRgb(recencyColor(s.ageMs)).name(), QLatin1String(s.text));
  return html;
}

}  // namespace

ActivityWindow::ActivityWindow(PanelState& state, OperatorActions& actions)
    : QWidget(nullptr), state_(state), actions_(actions) {
  setObjectName(QStringLiteral("activityWindow"));
  setWindowTitle(QStringLiteral("Activity"));
  setFont(uiFont());
  resize(600, 380);

  auto* column = new QVBoxLayout(this);
  auto* controls = new QHBoxLayout;
  byTime_ = new QRadioButton(QStringLiteral("Time on air"), this);
  byTime_->setObjectName(QStringLiteral("activityByTime"));
  byHits_ = new QRadioButton(QStringLiteral("Signals"), this);
  byHits_->setObjectName(QStringLiteral("activityByHits"));
  auto* measure = new QButtonGroup(this);
  measure->addButton(byTime_);
  measure->addButton(byHits_);
  auto* exportButton = new QPushButton(QStringLiteral("Export PNG\u2026"), this);
  exportButton->setObjectName(QStringLiteral("activityExport"));
  controls->addWidget(byTime_);
  controls->addWidget(byHits_);
  controls->addStretch(1);
  controls->addWidget(exportButton);
  column->addLayout(controls);

  views_ = new QTabWidget(this);
  chart_ = new ActivityChart;
  views_->addTab(chart_, QStringLiteral("Channels"));
  auto* timelinePage = new QWidget;
  auto* timelineColumn = new QVBoxLayout(timelinePage);
  timelineColumn->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new QScrollArea(timelinePage);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  timeline_ = new ActivityTimeline;
  scroller->setWidget(timeline_);
  timelineScroll_ = new QScrollBar(Qt::Horizontal, timelinePage);
  timelineScroll_->setObjectName(QStringLiteral("activityTimeScroll"));
  timelineScroll_->setToolTip(QStringLiteral("Earlier or later in the day"));
  timelineColumn->addWidget(scroller, 1);
  timelineColumn->addWidget(timelineScroll_);
  views_->addTab(timelinePage, QStringLiteral("Timeline"));
  column->addWidget(views_, 1);
  auto* legend = new QLabel(legendText(), this);
  legend->setObjectName(QStringLiteral("activityLegend"));
  column->addWidget(legend);

  choosePictureFile = [this] {
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                              now().toString(QStringLiteral("'/activity-'yyyyMMdd-HHmm'.png'"));
    return QFileDialog::getSaveFileName(this, QStringLiteral("Export picture"), suggested,
                                        QStringLiteral("PNG pictures (*.png)"));
  };
  connect(exportButton, &QPushButton::clicked, this, [this] {
    const QString path = choosePictureFile();
    if (!path.isEmpty()) exportPicture(path);
  });
  connect(byHits_, &QRadioButton::toggled, this,
          [this](bool hits) { actions_.showActivityByHits(hits); });
  connect(chart_, &ActivityChart::barClicked, this, [this](int i) {
    if (i < int(shownHz_.size())) actions_.tuneToHeardChannel(shownHz_[std::size_t(i)]);
  });
  connect(timelineScroll_, &QScrollBar::valueChanged, this, [this] { redraw(); });
  connect(views_, &QTabWidget::currentChanged, this, [this] { redraw(); });

  redrawLimit_.setSingleShot(true);
  redrawLimit_.setInterval(RedrawIntervalMs);
  connect(&redrawLimit_, &QTimer::timeout, this, [this] {
    if (redrawPending_) redraw();
  });
  // The colours age while nothing new is heard.
  ageing_.setInterval(10'000);
  connect(&ageing_, &QTimer::timeout, this, &ActivityWindow::scheduleRedraw);

  // The panel keeps its listeners for the whole run; a window that has gone
  // away must not be touched. Made hidden, so that its maker can put it in
  // its place first: the program makes it as activityVisible turns true, and
  // it hears that change like every later one.
  QPointer<ActivityWindow> self(this);
  state_.activityVisible.onChange([self](const bool& visible) {
    if (self) self->setVisible(visible);
  });
  state_.activityByHits.onChange([self](const bool& hits) {
    if (!self) return;
    const QSignalBlocker block(self->byHits_);
    (hits ? self->byHits_ : self->byTime_)->setChecked(true);
    self->redraw();
  });
  state_.activity.revision.onChange([self](const int&) {
    if (self) self->scheduleRedraw();
  });
  (state_.activityByHits() ? byHits_ : byTime_)->setChecked(true);
}

ActivityWindow::~ActivityWindow() = default;

void ActivityWindow::scheduleRedraw() {
  if (!isVisible()) return;  // drawn when shown
  redrawPending_ = true;
  if (!redrawLimit_.isActive()) {
    redraw();
    redrawLimit_.start();
  }
}

void ActivityWindow::redraw() {
  redrawPending_ = false;
  const QDateTime at = now();
  const ActivityHistory& history = state_.activity;
  const bool byHits = state_.activityByHits();

  std::vector<ActivityBar> bars = activityBars(history, byHits, at);
  std::vector<ChartBar> chartBars;
  shownHz_.clear();
  for (ActivityBar& b : bars) {
    shownHz_.push_back(b.hz);
    chartBars.push_back({b.label, b.value, QColor::fromRgb(b.color), b.details});
  }
  chart_->setBars(std::move(chartBars),
                  byHits ? QStringLiteral("signals") : QStringLiteral("seconds on air"));

  // The timeline scrolls back in minutes to the first record of the day;
  // at its right end it follows the present.
  QDateTime first = at;
  for (const ActivityRecord& r : history.records()) first = std::min(first, r.start);
  const int back = int(std::max<qint64>(0, first.secsTo(at) / 60 - TimelineMinutes + 1));
  const bool following = timelineScroll_->value() == timelineScroll_->maximum();
  {
    const QSignalBlocker block(timelineScroll_);
    timelineScroll_->setRange(0, back);
    timelineScroll_->setPageStep(TimelineMinutes);
    if (following) timelineScroll_->setValue(back);
  }
  const QDateTime to = at.addSecs(-60LL * (back - timelineScroll_->value()));
  const QDateTime from = to.addSecs(-60LL * TimelineMinutes);
  std::vector<TimelineRow> rows;
  for (ActivityRow& r : activityRows(history, from, to))
    rows.push_back({r.label, std::move(r.periods)});
  timeline_->setRows(std::move(rows), from, to);
}

bool ActivityWindow::exportPicture(const QString& path) {
  redraw();
  QWidget* shown = views_->currentIndex() == 0 ? static_cast<QWidget*>(chart_) : timeline_;
  if (shown->grab().save(path, "PNG")) return true;
  QMessageBox::warning(this, QStringLiteral("Export picture"),
                       QStringLiteral("Cannot write %1").arg(path));
  return false;
}

void ActivityWindow::closeEvent(QCloseEvent* event) {
  actions_.closeActivityWindow();
  event->accept();
}

void ActivityWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  ageing_.stop();
}

void ActivityWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ageing_.start();
  redraw();
}
