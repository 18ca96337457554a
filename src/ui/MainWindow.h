#pragma once
// The main window: the radio's front panel with its display, lamps, band
// choice and port selector, six selectors, the toolbar and the traffic log.
// It mirrors the panel's state and turns the operator's clicks, keys and
// wheel notches into operator actions; it decides nothing itself.
#include <QWidget>

#include "ui/Binder.h"
#include "ui/FrontPanelLayout.h"

class Panel;
class QMenu;
class OperatorActions;
class PanelState;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(Panel& panel, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The controls, for tests to reach.
  const FrontPanelLayout& controls() const { return ui_; }
  // The traffic log pane, made when the log is first shown (or asked for
  // here), hidden while the log is.
  TrafficLogPane* trafficLogPane();
  // Asks for the file to save the traffic log to; empty when the operator
  // changed their mind. A file dialog unless replaced (tests).
  std::function<QString()> chooseLogFile;
  // The window has a place of its own (the last run's) and is not centred
  // on the screen when first shown.
  void keepPlace() { centred_ = true; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wireToolbar();
  void wireSelectors();
  void wirePortAndBand();
  void wireDisplayAndLamps();
  void wireWindow();
  // The traffic log pane's menu: time stamps, and saving the log.
  void wireLogMenu(TrafficLogPane* pane);
  // The zoom's keys and the View menu.
  void wireZoom();
  void addViewMenu(QMenu* menu);
  // The window's size for the layout (short or tall) and the zoom.
  void fitToLayout();
  // A control that loses the focus by being hidden or disabled hands it to
  // the window itself, as the operator's key handlers expect.
  void keepFocusOnScreen(const std::function<void()>& change);
  // Every wheel notch over the control and the parts it is made of is the
  // window's: it steps the VFO, and no selector moves under the mouse.
  void takeWheelNotchesOf(QWidget* control);
  // A wheel notch, whichever control it came over.
  void turnWheel(QWheelEvent* event);

  PanelState& state_;
  OperatorActions& actions_;
  FrontPanelLayout ui_;
  Binder binder_;
  int wheelRemainder_ = 0;
  bool centred_ = false;
};
