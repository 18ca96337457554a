#include "ui/MainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QStringList>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "panel/Panel.h"
#include "ui/TrafficLogPane.h"
#include "widgets/CompletingComboBox.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"
#include "widgets/IndicatorLamp.h"

MainWindow::MainWindow(Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      state_(panel.state()),
      actions_(panel.actions()),
      binder_(this, [this](const std::function<void()>& change) { keepFocusOnScreen(change); }) {
  setObjectName(QStringLiteral("mainWindow"));
  setFont(uiFont());
  // The window itself holds the keyboard focus only when it is given it (a
  // wheel notch, the control holding it hidden or disabled): the space
  // bar's push-to-talk listens only then. A click on the picture, a lamp or
  // a toolbar button leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);

  ui_.setupUi(this);
  wireDisplayAndLamps();
  wireToolbar();
  wireSelectors();
  wirePortAndBand();
  wireWindow();
  takeWheelNotchesOf(this);

  ui_.modelButton->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::takeWheelNotchesOf(QWidget* control) {
  if (control != this) control->installEventFilter(this);
  for (QWidget* part : control->findChildren<QWidget*>()) part->installEventFilter(this);
}

void MainWindow::keepFocusOnScreen(const std::function<void()>& change) {
  QWidget* focused = focusWidget();
  change();
  if (focused && focused != this && (!focused->isVisibleTo(this) || !focused->isEnabledTo(this)))
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::wireDisplayAndLamps() {
  binder_.bind(state_.shownText, [this](const QString& text) { ui_.display->setText(text); });
  binder_.bind(state_.shownColor,
               [this](Rgb color) { ui_.display->setLitColor(QColor::fromRgb(color)); });
  binder_.bind(state_.signalLamp, [this](bool on) { ui_.signalLamp->setLit(on); });
  binder_.bind(state_.transmitLamp, [this](bool on) { ui_.transmitLamp->setLit(on); });
  binder_.bind(state_.busyLamp, [this](bool on) { ui_.busyLamp->setLit(on); });
}

void MainWindow::wireToolbar() {
  binder_.bindEnabled(ui_.toolbar, state_.toolbarEnabled);
  const struct {
    QToolButton* button;
    void (OperatorActions::*action)();
  } clicks[] = {
      {ui_.resetButton, &OperatorActions::reset},
      {ui_.csqButton, &OperatorActions::enterCarrierSquelch},
      {ui_.stepDownButton, &OperatorActions::stepDown},
      {ui_.stepUpButton, &OperatorActions::stepUp},
      {ui_.lampButton, &OperatorActions::toggleLamp},
      {ui_.keyLightButton, &OperatorActions::toggleKeyLight},
      {ui_.memoryButton, &OperatorActions::toggleMemoryWindow},
      {ui_.copyToVfoButton, &OperatorActions::copyMemoryToVfo},
      {ui_.vfoMemoryButton, &OperatorActions::toggleVfoMemory},
      {ui_.aboutButton, &OperatorActions::showAbout},
  };
  for (const auto& c : clicks)
    binder_.bindClick(c.button, [&actions = actions_, action = c.action] { (actions.*action)(); });

  const struct {
    QToolButton* button;
    Observable<bool> PanelState::*pressed;
    void (OperatorActions::*action)();
  } toggles[] = {
      {ui_.logButton, &PanelState::logShown, &OperatorActions::toggleLog},
      {ui_.scanButton, &PanelState::scanPressed, &OperatorActions::toggleScan},
      {ui_.priorityButton, &PanelState::priorityPressed, &OperatorActions::togglePriorityWatch},
      {ui_.pttButton, &PanelState::pttPressed, &OperatorActions::togglePtt},
      {ui_.activityButton, &PanelState::activityVisible, &OperatorActions::toggleActivityWindow},
  };
  for (const auto& t : toggles)
    binder_.bindPressedClick(t.button, state_.*t.pressed,
                             [&actions = actions_, action = t.action] { (actions.*action)(); });

  binder_.bind(state_.scanMemories, [this](bool memories) {
    ui_.scanModeButton->setText(memories ? QStringLiteral("MEM") : QStringLiteral("1M"));
  });
  binder_.bindClick(ui_.scanModeButton, [this] { actions_.toggleScanMode(); });
  binder_.bindEnabled(ui_.priorityButton, state_.priorityEnabled);
  binder_.bindEnabled(ui_.copyToVfoButton, state_.copyToVfoEnabled);
  binder_.bindEnabled(ui_.vfoMemoryButton, state_.vfoMemoryEnabled);
  binder_.bindClick(ui_.modelButton, [this] { actions_.queryModel(); });
}

void MainWindow::wireSelectors() {
  const struct {
    QSlider* slider;
    SelectorState PanelState::*state;
    void (OperatorActions::*set)(int);
  } selectors[] = {
      {ui_.squelchSelector, &PanelState::squelch, &OperatorActions::setSquelch},
      {ui_.ifWidthSelector, &PanelState::ifWidth, &OperatorActions::setIfWidth},
      {ui_.stepSelector, &PanelState::step, &OperatorActions::setStep},
      {ui_.shiftSelector, &PanelState::shift, &OperatorActions::setShift},
      {ui_.scanSpeedSelector, &PanelState::scanSpeed, &OperatorActions::setScanSpeed},
      {ui_.powerSelector, &PanelState::power, &OperatorActions::setPower},
  };
  for (const auto& s : selectors) {
    binder_.bindSelector(s.slider, state_.*s.state);
    connect(s.slider, &QSlider::valueChanged, this,
            [&actions = actions_, set = s.set](int position) { (actions.*set)(position); });
  }
}

void MainWindow::wirePortAndBand() {
  CompletingComboBox* port = ui_.portSelector;
  binder_.bindEnabled(port, state_.portSelectorEnabled);
  binder_.bind(state_.portEntries, [this, port](const QList<PortEntry>& entries) {
    QStringList captions;
    for (const PortEntry& e : entries) captions << e.caption;
    port->setEntries(captions);
    port->showChoice(state_.portChoice().text, state_.portChoice().index);
  });
  binder_.bind(state_.portChoice,
               [port](const PortChoice& choice) { port->showChoice(choice.text, choice.index); });
  connect(port, &CompletingComboBox::listOpening, this, [this] { actions_.openPortList(); });
  connect(port, &CompletingComboBox::choiceChanged, this,
          [this](const QString& text, int index) { actions_.choosePort(text, index); });
  connect(port, &CompletingComboBox::textCompleted, this,
          [this](const QString& text) { actions_.editPortText(text); });
  binder_.bindVisible(ui_.closeButton, state_.closeVisible);
  binder_.bindClick(ui_.closeButton, [this] { actions_.closePort(); });

  binder_.bind(state_.bandChoiceVisible, [this](bool shown) {
    ui_.bandFrame->setVisible(shown);
    ui_.vhfButton->setVisible(shown);
    ui_.uhfButton->setVisible(shown);
  });
  binder_.bind(state_.uhfSelected, [this](bool uhf) {
    const QSignalBlocker block(ui_.bandButtons);
    (uhf ? ui_.uhfButton : ui_.vhfButton)->setChecked(true);
  });
  connect(ui_.bandButtons, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { actions_.chooseBand(b == ui_.uhfButton); });
}

void MainWindow::wireWindow() {
  binder_.bind(state_.windowTitle, [this](const QString& title) { setWindowTitle(title); });
  binder_.bind(state_.applicationTitle, [this](const QString& title) {
    if (title.isEmpty()) return;
    QGuiApplication::setApplicationDisplayName(title);
    // A platform window composes its title with the display name only when
    // the title is set: set every window's again so that all of them, the
    // memory and about windows too, show the new one.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (QWindow* w = top->windowHandle()) w->setTitle(top->windowTitle());
  });
  binder_.bind(state_.zoomPercent, [this](int percent) {
    ui_.setZoom(this, percent / 100.0);
    fitToLayout();
  });
  binder_.bind(state_.logShown, [this](bool tall) {
    if (tall || ui_.trafficLog) trafficLogPane()->setVisible(tall);
    fitToLayout();
    if (tall) ui_.trafficLog->scrollToEnd();
  });
  binder_.bind(state_.mainWindowEnabled, [this](bool on) { setEnabled(on); });
  wireZoom();
  QPointer<MainWindow> self(this);
  state_.focusMainWindow.connect([self] {
    if (self) self->setFocus(Qt::OtherFocusReason);
  });
  state_.focusSignalLamp.connect([self] {
    if (self) self->ui_.signalLamp->setFocus(Qt::OtherFocusReason);
  });
}

void MainWindow::fitToLayout() {
  const int height =
      state_.logShown() ? FrontPanelLayout::TallHeight : FrontPanelLayout::ShortHeight;
  setFixedSize(qRound(FrontPanelLayout::ClientWidth * ui_.zoom()), qRound(height * ui_.zoom()));
}

void MainWindow::addViewMenu(QMenu* menu) {
  QMenu* view = menu->addMenu(QStringLiteral("View"));
  for (int percent : OperatorActions::ZoomSteps) {
    QAction* zoom = view->addAction(QStringLiteral("%1 %").arg(percent), this,
                                    [this, percent] { actions_.setZoom(percent); });
    zoom->setCheckable(true);
    zoom->setChecked(state_.zoomPercent() == percent);
  }
}

void MainWindow::wireZoom() {
  // Ctrl++ and Ctrl+- (and Ctrl+= for Ctrl++ without Shift), and the View
  // menu on the front panel.
  const struct {
    QKeySequence keys;
    void (OperatorActions::*action)();
  } shortcuts[] = {{QKeySequence::ZoomIn, &OperatorActions::zoomIn},
                   {QKeySequence(Qt::CTRL | Qt::Key_Equal), &OperatorActions::zoomIn},
                   {QKeySequence::ZoomOut, &OperatorActions::zoomOut}};
  for (const auto& s : shortcuts)
    connect(new QShortcut(s.keys, this), &QShortcut::activated, this,
            [&actions = actions_, action = s.action] { (actions.*action)(); });
  ui_.picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_.picture, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    QMenu menu(this);
    addViewMenu(&menu);
    menu.exec(ui_.picture->mapToGlobal(at));
  });
}

TrafficLogPane* MainWindow::trafficLogPane() {
  if (ui_.trafficLog) return ui_.trafficLog;
  TrafficLogPane* pane = ui_.makeTrafficLog(this, state_.trafficLog);
  pane->setVisible(state_.logShown());
  takeWheelNotchesOf(pane);
  wireLogMenu(pane);
  return pane;
}

void MainWindow::wireLogMenu(TrafficLogPane* pane) {
  binder_.bind(state_.logTimestamps, [pane](bool on) { pane->setTimestamps(on); });
  pane->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](QPoint at) {
    QMenu menu(this);
    QAction* stamps = menu.addAction(QStringLiteral("Time stamps"));
    stamps->setCheckable(true);
    stamps->setChecked(state_.logTimestamps());
    connect(stamps, &QAction::triggered, this, [this] { actions_.toggleLogTimestamps(); });
    menu.addAction(QStringLiteral("Save log\u2026"), this, [this] {
      const QString path = chooseLogFile();
      if (!path.isEmpty()) actions_.saveTrafficLog(path);
    });
    addViewMenu(&menu);
    menu.exec(pane->mapToGlobal(at));
  });
  chooseLogFile = [this] {
    return QFileDialog::getSaveFileName(
        this, QStringLiteral("Save log"),
        QDir::homePath() + QDateTime::currentDateTime().toString(
                               QStringLiteral("'/ribscan-traffic-'yyyyMMdd-HHmm'.log'")),
        QStringLiteral("Text files (*.log *.txt)"));
  };
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // No key preview: the window's keys count only while the window itself
  // holds the focus. Repeats pass; the radio ignores them.
  if (QApplication::focusWidget() == this) {
    actions_.keyPressed(event->key(), event->isAutoRepeat());
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  if (QApplication::focusWidget() == this) {
    actions_.keyReleased(event->key(), event->isAutoRepeat());
    return;
  }
  QWidget::keyReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    turnWheel(static_cast<QWheelEvent*>(event));
    // Taken here, or it would travel on to the window and step twice.
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  turnWheel(event);
  // The notch is left unmarked as handled.
  event->ignore();
}

void MainWindow::turnWheel(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  while (wheelRemainder_ >= 120) {
    wheelRemainder_ -= 120;
    actions_.wheelUp();
  }
  while (wheelRemainder_ <= -120) {
    wheelRemainder_ += 120;
    actions_.wheelDown();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  actions_.closeMainWindow();
  event->accept();
  // The main window ends the program, whatever other window is still open.
  QCoreApplication::quit();
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QWidget::showEvent(event);
}
