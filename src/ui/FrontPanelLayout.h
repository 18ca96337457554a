#pragma once
// The main window's controls at their designed places: the front panel
// picture with the display, lamps, band choice and port selector over it, six
// selectors with their scale marks, the toolbar and the traffic log pane. It
// builds them in the design's order, which is also their stacking and tab
// order (the log pane, made later, takes its place in both), and holds them
// for the window to wire; it wires nothing itself.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

class CompletingComboBox;
class DotMatrixDisplay;
class IndicatorLamp;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QStyle;
class QToolButton;
class QWidget;
class ScaleMarks;
class TrafficLog;
class TrafficLogPane;

class FrontPanelLayout {
 public:
  // Client sizes of the two layouts: the short one ends above the log pane.
  static constexpr int ClientWidth = 443;
  static constexpr int ShortHeight = 128;
  static constexpr int TallHeight = 220;

  void setupUi(QWidget* window);
  // The traffic log pane is made when the log is first shown: most sessions
  // never show it. Made once; later calls return it.
  TrafficLogPane* makeTrafficLog(QWidget* window, TrafficLog& log);

  // Scales every control with its font, the display's dots and the picture
  // from the design (zoom 1): places and sizes, the selectors' thumbs, the
  // toolbar's buttons. The picture is drawn anew at the size it is shown.
  void setZoom(QWidget* window, qreal zoom);
  qreal zoom() const { return zoom_; }

  QLabel* picture = nullptr;
  ScaleMarks* scaleMarks = nullptr;
  DotMatrixDisplay* display = nullptr;

  QWidget* toolbar = nullptr;
  QToolButton* resetButton = nullptr;      // "RST"
  QToolButton* csqButton = nullptr;        // "CSQ"
  QToolButton* logButton = nullptr;        // "Term"
  QToolButton* scanButton = nullptr;       // "SCAN"
  QToolButton* scanModeButton = nullptr;   // "1M" or "MEM": the scanner's way
  QToolButton* stepDownButton = nullptr;   // "<"
  QToolButton* stepUpButton = nullptr;     // ">"
  QToolButton* lampButton = nullptr;       // "LAMP"
  QToolButton* keyLightButton = nullptr;   // "KEY"
  QToolButton* priorityButton = nullptr;   // "HOME"
  QToolButton* memoryButton = nullptr;     // "MEM"
  QToolButton* copyToVfoButton = nullptr;  // "*"
  QToolButton* vfoMemoryButton = nullptr;  // "V/M"
  QToolButton* pttButton = nullptr;        // "PTT"
  QToolButton* aboutButton = nullptr;      // "?"
  QToolButton* activityButton = nullptr;   // "ACT"

  TrafficLogPane* trafficLog = nullptr;  // until the log is first shown

  QSlider* squelchSelector = nullptr;
  QSlider* ifWidthSelector = nullptr;
  QSlider* stepSelector = nullptr;
  QSlider* shiftSelector = nullptr;
  QSlider* scanSpeedSelector = nullptr;
  QSlider* powerSelector = nullptr;

  CompletingComboBox* portSelector = nullptr;
  QPushButton* modelButton = nullptr;
  IndicatorLamp* signalLamp = nullptr;
  IndicatorLamp* transmitLamp = nullptr;
  IndicatorLamp* busyLamp = nullptr;
  QGroupBox* bandFrame = nullptr;
  QRadioButton* vhfButton = nullptr;
  QRadioButton* uhfButton = nullptr;
  QButtonGroup* bandButtons = nullptr;
  QPushButton* closeButton = nullptr;

 private:
  // A widget as the design made it.
  struct Designed {
    QPointer<QWidget> widget;
    QRect geometry;
    QSize minimum, maximum;
    bool ownFont = false;
    QFont font;
  };
  static Designed designedNow(QWidget* w);
  void applyZoom(const Designed& d, QWidget* window) const;
  void setPicture(QWidget* window);

  std::vector<Designed> designed_;
  qreal zoom_ = 1;
  QStyle* style_ = nullptr;

  void createScaleMarks(QWidget* window);
  void createToolbar(QWidget* window);
  QToolButton* addToolButton(const char* objectName, const QString& caption, const QString& hint);
  void addDivider(const char* objectName, int width);
};
