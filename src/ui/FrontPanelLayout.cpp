#include "ui/FrontPanelLayout.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "panel/Colors.h"
#include "ui/TrafficLogPane.h"
#include "widgets/CompletingComboBox.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"
#include "widgets/FrontPanelPicture.h"
#include "widgets/IndicatorLamp.h"
#include "widgets/ScaleMarks.h"

namespace {

// The room a toolbar button leaves around its caption.
constexpr int ToolButtonMargin = 9;

// The design's small controls on today's desktop styles: the selectors'
// thumbs are 15 px long, and the port selector's arrow is narrow enough to
// leave "CommPort" readable in 73 px.
class FrontPanelStyle : public QProxyStyle {
 public:
  static constexpr int ComboArrowWidth = 13;
  qreal zoom = 1;

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_SliderLength) return qRound(15 * zoom);
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox) return r;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int spare = arrow.width() - ComboArrowWidth;
    if (spare <= 0) return r;
    if (sub == SC_ComboBoxArrow) r.setLeft(r.left() + spare);
    if (sub == SC_ComboBoxEditField) r.setRight(r.right() + spare);
    return r;
  }
};

struct SelectorDesign {
  const char* name;
  int x, y, w, h;
  int maximum;
  const char* hint;
};

constexpr SelectorDesign kIfWidth{"ifWidthSelector", 384, 24, 25, 49, 2, "IF wide kHz"};
constexpr SelectorDesign kSquelch{"squelchSelector", 296, 32, 25, 73, 3, "SQ level HEX value"};
constexpr SelectorDesign kStep{"stepSelector", 336, 24, 25, 97, 5, "Step"};
constexpr SelectorDesign kShift{"shiftSelector", 384, 72, 25, 49, 3, "Shift MHz"};
constexpr SelectorDesign kScanSpeed{"scanSpeedSelector", 208, 32, 25, 73, 3, "Speed Scan Sec"};
constexpr SelectorDesign kPower{"powerSelector", 256, 32, 25, 73, 3, "Power Level"};

// A scale mark beside a selector's position, its selector's marks one after
// another from the top, at its designed place in the window.
struct ScaleMark {
  const SelectorDesign* selector;
  int x, y;
  const char* caption;
};

constexpr ScaleMark kScaleMarks[] = {
    {&kScanSpeed, 232, 40, "0.1"}, {&kScanSpeed, 232, 56, "0.25"}, {&kScanSpeed, 232, 72, "0.5"},
    {&kScanSpeed, 232, 88, "1"},   {&kSquelch, 321, 40, "3F"},     {&kSquelch, 320, 56, "27"},
    {&kSquelch, 320, 72, "21"},    {&kSquelch, 320, 88, "00"},     {&kStep, 360, 24, "10M"},
    {&kStep, 360, 40, "1M"},       {&kStep, 360, 56, "0.5M"},      {&kStep, 360, 72, "25"},
    {&kStep, 360, 88, "12.5"},     {&kStep, 360, 104, "6.250"},    {&kIfWidth, 408, 24, "25"},
    {&kIfWidth, 408, 40, "20"},    {&kIfWidth, 408, 56, "12.5"},   {&kShift, 408, 72, "-10"},
    {&kShift, 408, 85, "-7.6"},    {&kShift, 416, 96, "-0.6"},     {&kShift, 408, 104, "0"},
};

void name(QWidget* w, const char* objectName, const QString& accessible) {
  w->setObjectName(QLatin1String(objectName));
  if (!accessible.isEmpty()) w->setAccessibleName(accessible);
}

void setColors(QWidget* w, QPalette::ColorRole back, QRgb background, QPalette::ColorRole fore,
               QRgb foreground) {
  QPalette pal = w->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, back, QColor::fromRgb(background));
    pal.setColor(group, fore, QColor::fromRgb(foreground));
  }
  w->setPalette(pal);
}

QSlider* makeSelector(QWidget* window, QStyle* style, const SelectorDesign& d) {
  auto* s = new QSlider(Qt::Vertical, window);
  name(s, d.name, QLatin1String(d.hint));
  s->setStyle(style);
  s->setGeometry(d.x, d.y, d.w, d.h);
  s->setRange(0, d.maximum);
  s->setSingleStep(1);
  s->setPageStep(1);
  // Position 0 at the top, and the keys and wheel move the thumb the way it
  // looks: down is the next position.
  s->setInvertedAppearance(true);
  s->setInvertedControls(true);
  s->setTickPosition(QSlider::TicksRight);
  s->setTickInterval(1);
  s->setToolTip(QLatin1String(d.hint));
  // Left see-through: with today's wider fonts an opaque selector would cut
  // off the scale mark to its left ("6.250").
  return s;
}

IndicatorLamp* makeLamp(QWidget* window, const char* objectName, int x, int y, Rgb color,
                        const char* meaning) {
  auto* lamp = new IndicatorLamp(window);
  lamp->setObjectName(QLatin1String(objectName));
  lamp->setGeometry(x, y, 19, 12);
  lamp->setColor(QColor::fromRgb(color));
  lamp->setMeaning(QLatin1String(meaning));
  return lamp;
}

}  // namespace

void FrontPanelLayout::setupUi(QWidget* window) {
  picture = new QLabel(window);
  name(picture, "frontPanelPicture", QStringLiteral("radio front panel"));
  picture->setGeometry(0, 22, 313, 105);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setPicture(window);

  createScaleMarks(window);

  display = new DotMatrixDisplay(window);
  name(display, "display", QString());
  display->setAutoSize(false);
  display->setGapColor(Qt::black);
  display->setFont(displayFont());
  display->setGeometry(64, 42, 145, 39);

  createToolbar(window);

  auto* style = new FrontPanelStyle;
  style->setParent(window);
  style_ = style;

  ifWidthSelector = makeSelector(window, style, kIfWidth);
  squelchSelector = makeSelector(window, style, kSquelch);

  portSelector = new CompletingComboBox(window);
  name(portSelector, "portSelector", QStringLiteral("CommPort"));
  portSelector->setStyle(style);
  portSelector->setGeometry(88, 88, 73, 21);
  // Chosen with the mouse only: the port selector is no tab stop.
  portSelector->setFocusPolicy(Qt::ClickFocus);
  portSelector->lineEdit()->setFocusPolicy(Qt::ClickFocus);
  setColors(portSelector, QPalette::Base, Colors::green, QPalette::Text, Colors::lime);
  setColors(portSelector, QPalette::Button, Colors::green, QPalette::ButtonText, Colors::lime);

  modelButton = new QPushButton(QStringLiteral("MODEL"), window);
  name(modelButton, "modelButton", QStringLiteral("MODEL"));
  modelButton->setGeometry(368, 128, 49, 17);

  stepSelector = makeSelector(window, style, kStep);
  shiftSelector = makeSelector(window, style, kShift);

  signalLamp = makeLamp(window, "signalLamp", 11, 86, Colors::lime, "signal");
  // The about window's "OK" hands the focus to this lamp.
  signalLamp->setFocusPolicy(Qt::StrongFocus);
  scanSpeedSelector = makeSelector(window, style, kScanSpeed);
  transmitLamp = makeLamp(window, "transmitLamp", 11, 98, Colors::red, "transmit");
  busyLamp = makeLamp(window, "busyLamp", 11, 31, Colors::aqua, "bus busy");
  powerSelector = makeSelector(window, style, kPower);

  bandFrame = new QGroupBox(QStringLiteral("MODEL"), window);
  name(bandFrame, "bandFrame", QStringLiteral("Model Band"));
  bandFrame->setGeometry(8, 48, 57, 57);
  bandFrame->setToolTip(QStringLiteral("Model Band"));
  // The frame is opaque and lies above the signal and transmit lamps, as in
  // the design: they show once the band choice is hidden by a connection.
  bandFrame->setAutoFillBackground(true);

  // The band buttons are siblings on the window, not children of the frame:
  // the frame only draws a border and a caption around them.
  vhfButton = new QRadioButton(QStringLiteral("VHF"), window);
  name(vhfButton, "vhfButton", QStringLiteral("VHF"));
  vhfButton->setGeometry(16, 64, 41, 17);
  uhfButton = new QRadioButton(QStringLiteral("UHF"), window);
  name(uhfButton, "uhfButton", QStringLiteral("UHF"));
  uhfButton->setGeometry(16, 80, 41, 17);
  bandButtons = new QButtonGroup(window);
  bandButtons->addButton(vhfButton);
  bandButtons->addButton(uhfButton);

  closeButton = new QPushButton(QStringLiteral("close"), window);
  name(closeButton, "closeButton", QStringLiteral("close"));
  closeButton->setGeometry(104, 90, 41, 17);
  closeButton->setToolTip(QStringLiteral("close COM"));
  setColors(closeButton, QPalette::Button, window->palette().color(QPalette::Button).rgb(),
            QPalette::ButtonText, Colors::blue);
}

void FrontPanelLayout::createScaleMarks(QWidget* window) {
  // One control for all the marks, from the first mark's corner to the short
  // layout's, with room for the longest caption at any zoom.
  QPoint corner(ClientWidth, ShortHeight);
  for (const ScaleMark& m : kScaleMarks)
    corner = QPoint(std::min(corner.x(), m.x), std::min(corner.y(), m.y));
  std::vector<ScaleMarks::Mark> marks;
  // A screen reader finds no text in the drawing: each selector's marks are
  // told from the top ("Step: 10M, 1M, ...").
  QString told;
  const SelectorDesign* selector = nullptr;
  for (const ScaleMark& m : kScaleMarks) {
    marks.push_back({QPoint(m.x, m.y) - corner, QLatin1String(m.caption)});
    if (m.selector != selector) {
      if (selector) told += QStringLiteral("; ");
      told += QLatin1String(m.selector->hint) + QStringLiteral(": ");
      selector = m.selector;
    } else {
      told += QStringLiteral(", ");
    }
    told += QLatin1String(m.caption);
  }
  scaleMarks = new ScaleMarks(window);
  name(scaleMarks, "scaleMarks", QStringLiteral("scale marks"));
  scaleMarks->setAccessibleDescription(told);
  scaleMarks->setFont(uiFont());
  scaleMarks->setGeometry(QRect(corner, QPoint(ClientWidth - 1, ShortHeight - 1)));
  scaleMarks->setMarks(std::move(marks));
}

TrafficLogPane* FrontPanelLayout::makeTrafficLog(QWidget* window, TrafficLog& log) {
  if (trafficLog) return trafficLog;
  trafficLog = new TrafficLogPane(log, window);
  name(trafficLog, "trafficLog", QStringLiteral("RX TRxDATA and PC echo"));
  trafficLog->setGeometry(0, 128, 441, 89);
  trafficLog->setToolTip(QStringLiteral("RX TRxDATA and PC echo"));
  trafficLog->setFrameShape(QFrame::NoFrame);
  trafficLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  trafficLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  trafficLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  trafficLog->setFont(logFont());
  setColors(trafficLog, QPalette::Base, Colors::black, QPalette::Text, Colors::lime);
  // Under the "MODEL" button, which reaches into it, as the design stacks
  // them. In the tab order it is where the design has it, made last: the
  // order is a ring, and no control made before it takes the focus.
  trafficLog->stackUnder(modelButton);
  if (!designed_.empty()) {
    designed_.push_back(designedNow(trafficLog));
    if (zoom_ != 1) applyZoom(designed_.back(), window);
  }
  return trafficLog;
}

FrontPanelLayout::Designed FrontPanelLayout::designedNow(QWidget* w) {
  return {
      w,        w->geometry(), w->minimumSize(), w->maximumSize(), w->testAttribute(Qt::WA_SetFont),
      w->font()};
}

void FrontPanelLayout::setPicture(QWidget* window) {
  // Drawn for the screen the window is on, at the zoom's size.
  const qreal screenScale = window->devicePixelRatioF();
  QPixmap panelPicture = frontPanelPicture(zoom_ * screenScale);
  if (panelPicture.isNull()) return;
  panelPicture.setDevicePixelRatio(screenScale);
  picture->setPixmap(panelPicture);
}

void FrontPanelLayout::setZoom(QWidget* window, qreal zoom) {
  if (designed_.empty()) {
    designed_.push_back({window, {}, {}, {}, true, window->font()});
    // The controls: the window's own children and the toolbar's buttons,
    // not the parts a control is made of.
    QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls += toolbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : controls) designed_.push_back(designedNow(w));
  }
  if (zoom == zoom_) return;
  zoom_ = zoom;
  static_cast<FrontPanelStyle*>(style_)->zoom = zoom;
  for (const Designed& d : designed_) applyZoom(d, window);
  display->setZoom(zoom);
  scaleMarks->setZoom(zoom);
  setPicture(window);
  // The toolbar's row keeps its designed pixel above and below the buttons.
  toolbar->layout()->setContentsMargins(0, qRound(zoom), 0, qRound(zoom));
  toolbar->layout()->activate();
}

void FrontPanelLayout::applyZoom(const Designed& d, QWidget* window) const {
  QWidget* w = d.widget;
  if (!w) return;
  const qreal zoom = zoom_;
  // The display's font draws one dot per pixel: its dots grow instead.
  if (d.ownFont && w != display) {
    QFont f = d.font;
    if (f.pixelSize() > 0)
      f.setPixelSize(qRound(f.pixelSize() * zoom));
    else
      f.setPointSizeF(f.pointSizeF() * zoom);
    w->setFont(f);
  }
  if (w == window) return;
  auto scaled = [zoom](int v) { return v >= QWIDGETSIZE_MAX ? v : qRound(v * zoom); };
  w->setMinimumSize(scaled(d.minimum.width()), scaled(d.minimum.height()));
  w->setMaximumSize(scaled(d.maximum.width()), scaled(d.maximum.height()));
  // Laid out by the toolbar's row, or placed by the design.
  if (w->parentWidget() == window)
    w->setGeometry(
        QRect(QPoint(qRound(d.geometry.x() * zoom), qRound(d.geometry.y() * zoom)),
              QSize(qRound(d.geometry.width() * zoom), qRound(d.geometry.height() * zoom))));
}

QToolButton* FrontPanelLayout::addToolButton(const char* objectName, const QString& caption,
                                             const QString& hint) {
  auto* b = new QToolButton(toolbar);
  name(b, objectName, hint.isEmpty() ? caption : hint);
  b->setText(caption);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setFixedSize(QFontMetrics(toolbarFont()).horizontalAdvance(caption) + ToolButtonMargin, 22);
  toolbar->layout()->addWidget(b);
  return b;
}

void FrontPanelLayout::addDivider(const char* objectName, int width) {
  auto* line = new QFrame(toolbar);
  line->setObjectName(QLatin1String(objectName));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedWidth(width);
  toolbar->layout()->addWidget(line);
}

void FrontPanelLayout::createToolbar(QWidget* window) {
  // A plain row rather than a QToolBar: the bar is exactly as the design lays
  // it out, one line, no overflow menu, each button as wide as its caption
  // needs.
  toolbar = new QWidget(window);
  name(toolbar, "toolbar", QStringLiteral("toolbar"));
  toolbar->setGeometry(0, 0, ClientWidth, 24);
  toolbar->setFont(toolbarFont());
  auto* row = new QHBoxLayout(toolbar);
  row->setContentsMargins(0, 1, 0, 1);
  row->setSpacing(0);

  resetButton = addToolButton("resetButton", QStringLiteral("RST"), QStringLiteral("Reset TRX"));
  csqButton = addToolButton("csqButton", QStringLiteral("\"CSQ\""), QStringLiteral("CSQ mode"));
  addDivider("toolbarDivider1", 7);
  logButton = addToolButton("logButton", QStringLiteral("Term"), QStringLiteral("Terminal"));
  scanButton = addToolButton("scanButton", QStringLiteral("SCAN"), QStringLiteral("SCANNER 1MHz"));
  // As wide as its wider caption; the window sets the caption.
  scanModeButton = addToolButton("scanModeButton", QStringLiteral("MEM"),
                                 QStringLiteral("Scan the 1 MHz window or the memory channels"));
  stepDownButton =
      addToolButton("stepDownButton", QStringLiteral("<"), QStringLiteral("Down Freq"));
  stepUpButton = addToolButton("stepUpButton", QStringLiteral(">"), QStringLiteral("Up Freq"));
  addDivider("toolbarDivider2", 11);
  lampButton = addToolButton("lampButton", QStringLiteral("LAMP"), QStringLiteral("Display lite"));
  keyLightButton =
      addToolButton("keyLightButton", QStringLiteral("KEY"), QStringLiteral("Key Lite"));
  priorityButton =
      addToolButton("priorityButton", QStringLiteral("HOME"), QStringLiteral("1st memory"));
  auto* gap = new QWidget(toolbar);
  gap->setObjectName(QStringLiteral("toolbarGap"));
  gap->setFixedWidth(8);
  row->addWidget(gap);
  memoryButton = addToolButton("memoryButton", QStringLiteral("MEM"), QString());
  copyToVfoButton =
      addToolButton("copyToVfoButton", QStringLiteral("*"), QStringLiteral("mem to VFO"));
  vfoMemoryButton =
      addToolButton("vfoMemoryButton", QStringLiteral("V/M"), QStringLiteral("VFO / MEM"));
  pttButton = addToolButton("pttButton", QStringLiteral("PTT"), QString());
  aboutButton = addToolButton("aboutButton", QStringLiteral("?"), QString());
  activityButton = addToolButton("activityButton", QStringLiteral("ACT"),
                                 QStringLiteral("Activity: what the scanner heard"));
  row->addStretch(1);

  // Each button is its caption plus a margin; when the row would run past
  // the window, the buttons give up margin, one pixel at a time from the
  // widest, so that none overlaps the next. The captions were measured as
  // their buttons were made, and shaping text costs far more than the rest of
  // the loop, which runs once for every pixel given up.
  struct Squeezed {
    QWidget* button;
    int captionWidth;
  };
  int total = 0;
  std::vector<Squeezed> buttons;
  for (QObject* o : toolbar->children()) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
      total += w->minimumWidth();
      if (auto* b = qobject_cast<QToolButton*>(w))
        buttons.push_back({b, b->minimumWidth() - ToolButtonMargin});
    }
  }
  while (total > ClientWidth) {
    QWidget* widest = nullptr;
    int spare = 3;  // the least margin a caption keeps
    for (const Squeezed& b : buttons) {
      const int margin = b.button->minimumWidth() - b.captionWidth;
      if (margin > spare) {
        spare = margin;
        widest = b.button;
      }
    }
    if (!widest) break;
    widest->setFixedWidth(widest->minimumWidth() - 1);
    --total;
  }
}
