#include "shell/TForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "controls/Fonts.h"
#include "controls/TDynaLED.h"
#include "controls/TIAgaloLED.h"
#include "core/Rig.h"

namespace {

// The design's small controls on today's desktop styles: the selectors'
// thumbs are 15 px long, and the port selector's arrow is narrow enough to
// leave "CommPort" readable in 73 px.
class Form1Style : public QProxyStyle {
 public:
  static constexpr int ComboArrowWidth = 13;

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_SliderLength) return 15;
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
  int number;
  int x, y, w, h;
  int maximum;
  const char* hint;
};

// In the design's order, which is also the stacking and tab order among the
// windowed controls (see createControls).
constexpr SelectorDesign kTrackBar2{2, 384, 24, 25, 49, 2, "IF wide kHz"};
constexpr SelectorDesign kTrackBar1{1, 296, 32, 25, 73, 3, "SQ level HEX value"};
constexpr SelectorDesign kTrackBar3{3, 336, 24, 25, 97, 5, "Step"};
constexpr SelectorDesign kTrackBar4{4, 384, 72, 25, 49, 3, "Shift MHz"};
constexpr SelectorDesign kTrackBar5{5, 208, 32, 25, 73, 3, "Speed Scan Sec"};
constexpr SelectorDesign kTrackBar6{6, 256, 32, 25, 73, 3, "Power Level"};

struct ScaleLabel {
  const char* name;
  int x, y;
  const char* caption;
};

constexpr ScaleLabel kScaleLabels[] = {
    {"Label18", 232, 40, "0.1"},  {"Label19", 232, 56, "0.25"},   {"Label20", 232, 72, "0.5"},
    {"Label21", 232, 88, "1"},    {"Label5", 321, 40, "3F"},      {"Label6", 320, 56, "27"},
    {"Label7", 320, 72, "21"},    {"Label8", 320, 88, "00"},      {"Label17", 360, 24, "10M"},
    {"Label16", 360, 40, "1M"},   {"Label15", 360, 56, "0.5M"},   {"Label9", 360, 72, "25"},
    {"Label10", 360, 88, "12.5"}, {"Label11", 360, 104, "6.250"}, {"Label1", 408, 24, "25"},
    {"Label2", 408, 40, "20"},    {"Label3", 408, 56, "12.5"},    {"Label12", 408, 72, "-10"},
    {"Label13", 408, 85, "-7.6"}, {"Label22", 416, 96, "-0.6"},   {"Label14", 408, 104, "0"},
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

}  // namespace

TForm1::TForm1(Rig& r, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      rig(r) {
  setObjectName(QStringLiteral("Form1"));
  setFont(uiFont());
  // The window itself takes the keyboard focus when no control holds it: the
  // space bar's push-to-talk listens only then.
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);

  createControls();
  wireCore();
  syncAll();

  // FormCreate: the log pane hidden, the short layout. Both follow from the
  // Panel's TermVisible, which starts false.
  Button3->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
  Image1 = new QLabel(this);
  name(Image1, "Image1", tr("radio front panel"));
  Image1->setGeometry(0, 22, 313, 105);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QPixmap panelPicture(QStringLiteral(":/assets/panel.png"));
  if (!panelPicture.isNull()) Image1->setPixmap(panelPicture);

  for (const ScaleLabel& l : kScaleLabels) {
    auto* label = new QLabel(QLatin1String(l.caption), this);
    name(label, l.name, QString());
    label->setFont(uiFont());
    // Labels size themselves to their text and paint their own background,
    // as the design's labels do.
    label->setAutoFillBackground(true);
    label->adjustSize();
    label->move(l.x, l.y);
    scaleLabels.push_back(label);
  }

  DynaLED1 = new TDynaLED(this);
  name(DynaLED1, "DynaLED1", QString());
  DynaLED1->setAutoSize(false);
  DynaLED1->setColor(Qt::black);
  DynaLED1->setFont(displayFont());
  DynaLED1->setGeometry(64, 42, 145, 39);

  createToolBar();

  Memo1 = new QPlainTextEdit(this);
  name(Memo1, "Memo1", QStringLiteral("RX TRxDATA and PC echo"));
  Memo1->setGeometry(0, 128, 441, 89);
  Memo1->setToolTip(QStringLiteral("RX TRxDATA and PC echo"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFont(logFont());
  setColors(Memo1, QPalette::Base, Colors::clBlack, QPalette::Text, Colors::clLime);

  auto* formStyle = new Form1Style;
  formStyle->setParent(this);
  auto makeSelector = [this, formStyle](const SelectorDesign& d) {
    auto* s = new QSlider(Qt::Vertical, this);
    const QByteArray objectName = "TrackBar" + QByteArray::number(d.number);
    name(s, objectName.constData(), QLatin1String(d.hint));
    s->setStyle(formStyle);
    s->setGeometry(d.x, d.y, d.w, d.h);
    s->setRange(0, d.maximum);
    s->setSingleStep(1);
    s->setPageStep(1);
    // Position 0 at the top, and the keys and wheel move the thumb the way
    // it looks: down is the next position.
    s->setInvertedAppearance(true);
    s->setInvertedControls(true);
    s->setTickPosition(QSlider::TicksRight);
    s->setTickInterval(1);
    s->setToolTip(QLatin1String(d.hint));
    // Left see-through: with today's wider fonts an opaque selector would cut
    // off the scale label to its left ("6.250").
    TrackBar[static_cast<std::size_t>(d.number)] = s;
    const int n = d.number;
    connect(s, &QSlider::valueChanged, this, [this, n](int position) {
      rig.run([this, n, position] {
        switch (n) {
          case 1:
            rig.commands.TrackBar1Change(position);
            break;
          case 2:
            rig.commands.TrackBar2Change(position);
            break;
          case 3:
            rig.tuner.TrackBar3Change(position);
            break;
          case 4:
            rig.tuner.TrackBar4Change(position);
            break;
          case 5:
            rig.scanner.TrackBar5Change(position);
            break;
          case 6:
            rig.transmit.TrackBar6Change(position);
            break;
        }
      });
    });
  };

  makeSelector(kTrackBar2);
  makeSelector(kTrackBar1);

  ComboBox1 = new QComboBox(this);
  name(ComboBox1, "ComboBox1", QStringLiteral("CommPort"));
  ComboBox1->setStyle(formStyle);
  ComboBox1->setGeometry(88, 88, 73, 21);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // The completion is ours (completeTypedCharacter): it must fire the change
  // exactly when the selected entry changes.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setFocusPolicy(Qt::ClickFocus);
  ComboBox1->lineEdit()->setFocusPolicy(Qt::ClickFocus);
  ComboBox1->addItems(rig.panel.ComboBox1Items);
  setColors(ComboBox1, QPalette::Base, Colors::clGreen, QPalette::Text, Colors::clLime);
  setColors(ComboBox1, QPalette::Button, Colors::clGreen, QPalette::ButtonText, Colors::clLime);
  ComboBox1->lineEdit()->installEventFilter(this);
  ComboBox1->installEventFilter(this);
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) { comboBoxChanged(index); });
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { comboBoxChanged(-1); });

  Button3 = new QPushButton(QStringLiteral("MODEL"), this);
  name(Button3, "Button3", QStringLiteral("MODEL"));
  Button3->setGeometry(368, 128, 49, 17);
  connect(Button3, &QPushButton::clicked, this,
          [this] { rig.run([this] { rig.link.Button3Click(); }); });

  makeSelector(kTrackBar3);
  makeSelector(kTrackBar4);

  auto makeLamp = [this](const char* objectName, int x, int y, QRgb colour, const char* meaning) {
    auto* lamp = new TIAgaloLED(this);
    lamp->setObjectName(QLatin1String(objectName));
    lamp->setGeometry(x, y, 19, 12);
    lamp->setLedPlasticColor(QColor::fromRgb(colour));
    lamp->setMeaning(QLatin1String(meaning));
    return lamp;
  };
  IAgaloLED1 = makeLamp("IAgaloLED1", 11, 86, Colors::clLime, "signal");
  // The about window's "OK" hands the focus to this lamp.
  IAgaloLED1->setFocusPolicy(Qt::StrongFocus);
  makeSelector(kTrackBar5);
  IAgaloLED2 = makeLamp("IAgaloLED2", 11, 98, Colors::clRed, "transmit");
  IAgaloLED3 = makeLamp("IAgaloLED3", 11, 31, Colors::clAqua, "bus busy");
  makeSelector(kTrackBar6);

  RadioGroup1 = new QGroupBox(QStringLiteral("MODEL"), this);
  name(RadioGroup1, "RadioGroup1", QStringLiteral("Model Band"));
  RadioGroup1->setGeometry(8, 48, 57, 57);
  RadioGroup1->setToolTip(QStringLiteral("Model Band"));
  // The frame is opaque and lies above the signal and transmit lamps, as in
  // the design: they show once the band choice is hidden by a connection.
  RadioGroup1->setAutoFillBackground(true);

  // The band buttons are siblings on the window, not children of the frame:
  // the frame only draws a border and a caption around them.
  RadioButton1 = new QRadioButton(QStringLiteral("VHF"), this);
  name(RadioButton1, "RadioButton1", QStringLiteral("VHF"));
  RadioButton1->setGeometry(16, 64, 41, 17);
  RadioButton2 = new QRadioButton(QStringLiteral("UHF"), this);
  name(RadioButton2, "RadioButton2", QStringLiteral("UHF"));
  RadioButton2->setGeometry(16, 80, 41, 17);
  bandGroup = new QButtonGroup(this);
  bandGroup->addButton(RadioButton1, 1);
  bandGroup->addButton(RadioButton2, 2);
  connect(bandGroup, &QButtonGroup::idClicked, this,
          [this](int id) { rig.panel.UhfSelected.set(id == 2); });

  Button1 = new QPushButton(QStringLiteral("close"), this);
  name(Button1, "Button1", QStringLiteral("close"));
  Button1->setGeometry(104, 90, 41, 17);
  Button1->setToolTip(QStringLiteral("close COM"));
  setColors(Button1, QPalette::Button, palette().color(QPalette::Button).rgb(),
            QPalette::ButtonText, Colors::clBlue);
  connect(Button1, &QPushButton::clicked, this,
          [this] { rig.run([this] { rig.connection.Button1Click(); }); });
}

QToolButton* TForm1::addToolButton(const char* objectName, const QString& caption,
                                   const QString& hint, std::function<void()> click) {
  auto* b = new QToolButton(ToolBar1);
  name(b, objectName, hint.isEmpty() ? caption : hint);
  b->setText(caption);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setFixedSize(QFontMetrics(toolbarFont()).horizontalAdvance(caption) + 9, 22);
  ToolBar1->layout()->addWidget(b);
  connect(b, &QToolButton::clicked, this, [this, click = std::move(click)] {
    rig.run(click);
    // A button never stays pressed by itself: its look is what the core says.
    const QSignalBlocker blockTerm(ToolButton1), blockScan(ToolButton2), blockHome(ToolButton13),
        blockPtt(ToolButton17);
    ToolButton1->setChecked(rig.panel.TermVisible());
    ToolButton2->setChecked(rig.panel.ScanDown());
    ToolButton13->setChecked(rig.panel.HomeDown());
    ToolButton17->setChecked(rig.panel.PttDown());
  });
  return b;
}

void TForm1::createToolBar() {
  // A plain row rather than a QToolBar: the bar is exactly as the design
  // lays it out, one line, no overflow menu, each button as wide as its
  // caption needs.
  ToolBar1 = new QWidget(this);
  name(ToolBar1, "ToolBar1", QStringLiteral("toolbar"));
  ToolBar1->setGeometry(0, 0, ClientWidth, 24);
  ToolBar1->setFont(toolbarFont());
  auto* row = new QHBoxLayout(ToolBar1);
  row->setContentsMargins(0, 1, 0, 1);
  row->setSpacing(0);

  auto divider = [this](const char* objectName, int width) {
    auto* line = new QFrame(ToolBar1);
    line->setObjectName(QLatin1String(objectName));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(width);
    ToolBar1->layout()->addWidget(line);
  };

  ToolButton3 = addToolButton("ToolButton3", QStringLiteral("RST"), QStringLiteral("Reset TRX"),
                              [this] { rig.commands.ToolButton3Click(); });
  ToolButton7 = addToolButton("ToolButton7", QStringLiteral("\"CSQ\""), QStringLiteral("CSQ mode"),
                              [this] { rig.commands.ToolButton7Click(); });
  divider("ToolButton8", 7);
  ToolButton1 = addToolButton("ToolButton1", QStringLiteral("Term"), QStringLiteral("Terminal"),
                              [this] { rig.form.ToolButton1Click(); });
  ToolButton2 = addToolButton("ToolButton2", QStringLiteral("SCAN"), QStringLiteral("SCANNER 1MHz"),
                              [this] { rig.scanner.ToolButton2Click(); });
  ToolButton4 = addToolButton("ToolButton4", QStringLiteral("<"), QStringLiteral("Down Freq"),
                              [this] { rig.tuner.ToolButton4Click(); });
  ToolButton5 = addToolButton("ToolButton5", QStringLiteral(">"), QStringLiteral("Up Freq"),
                              [this] { rig.tuner.ToolButton5Click(); });
  divider("ToolButton11", 11);
  ToolButton9 = addToolButton("ToolButton9", QStringLiteral("LAMP"), QStringLiteral("Display lite"),
                              [this] { rig.commands.ToolButton9Click(); });
  ToolButton10 = addToolButton("ToolButton10", QStringLiteral("KEY"), QStringLiteral("Key Lite"),
                               [this] { rig.commands.ToolButton10Click(); });
  ToolButton13 = addToolButton("ToolButton13", QStringLiteral("HOME"), QStringLiteral("1st memory"),
                               [this] { rig.scanner.ToolButton13Click(); });
  auto* gap = new QWidget(ToolBar1);
  gap->setObjectName(QStringLiteral("ToolButton12"));
  gap->setFixedWidth(8);
  ToolBar1->layout()->addWidget(gap);
  ToolButton14 = addToolButton("ToolButton14", QStringLiteral("MEM"), QString(),
                               [this] { rig.memory.ToolButton14Click(); });
  ToolButton15 = addToolButton("ToolButton15", QStringLiteral("*"), QStringLiteral("mem to VFO"),
                               [this] { rig.scanner.ToolButton15Click(); });
  ToolButton16 = addToolButton("ToolButton16", QStringLiteral("V/M"), QStringLiteral("VFO / MEM"),
                               [this] { rig.scanner.ToolButton16Click(); });
  ToolButton17 = addToolButton("ToolButton17", QStringLiteral("PTT"), QString(),
                               [this] { rig.transmit.ToolButton17Click(); });
  ToolButton6 = addToolButton("ToolButton6", QStringLiteral("?"), QString(),
                              [this] { rig.form.ToolButton6Click(); });

  for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton13, ToolButton17})
    b->setCheckable(true);
  row->addStretch(1);
}

void TForm1::mirror(const std::function<void()>& update) {
  QWidget* focused = focusWidget();
  update();
  if (focused && focused != this && (!focused->isVisibleTo(this) || !focused->isEnabledTo(this)))
    setFocus(Qt::OtherFocusReason);
}

template <class T>
void TForm1::follow(T& prop, std::function<void()> update) {
  // The core outlives the window in every arrangement we have, but a listener
  // must never reach a destroyed window.
  QPointer<TForm1> self(this);
  prop.onChange([self, update = std::move(update)](const auto&) {
    if (self) self->mirror(update);
  });
}

void TForm1::wireCore() {
  Panel& p = rig.panel;
  auto blocked = [](QObject* o, const std::function<void()>& f) {
    const QSignalBlocker block(o);
    f();
  };

  follow(p.DisplayCaption, [this] { DynaLED1->setCaption(rig.panel.DisplayCaption()); });
  follow(p.DisplayForeColor,
         [this] { DynaLED1->setForeColor(QColor::fromRgb(rig.panel.DisplayForeColor())); });
  follow(p.SignalLamp, [this] { IAgaloLED1->setLedOn(rig.panel.SignalLamp()); });
  follow(p.TxLamp, [this] { IAgaloLED2->setLedOn(rig.panel.TxLamp()); });
  follow(p.BusyLamp, [this] { IAgaloLED3->setLedOn(rig.panel.BusyLamp()); });
  follow(p.ApplicationTitle, [this] {
    QGuiApplication::setApplicationDisplayName(rig.panel.ApplicationTitle());
    // The platform window composes its title with the display name only when
    // the title is set: set it again so the task bar shows the new one.
    if (QWindow* w = windowHandle()) w->setTitle(windowTitle());
  });
  follow(p.WindowCaption, [this] { setWindowTitle(rig.panel.WindowCaption()); });
  follow(p.ToolbarEnabled, [this] { ToolBar1->setEnabled(rig.panel.ToolbarEnabled()); });
  follow(p.ScanDown, [this, blocked] {
    blocked(ToolButton2, [this] { ToolButton2->setChecked(rig.panel.ScanDown()); });
  });
  follow(p.HomeDown, [this, blocked] {
    blocked(ToolButton13, [this] { ToolButton13->setChecked(rig.panel.HomeDown()); });
  });
  follow(p.PttDown, [this, blocked] {
    blocked(ToolButton17, [this] { ToolButton17->setChecked(rig.panel.PttDown()); });
  });
  follow(p.HomeEnabled, [this] { ToolButton13->setEnabled(rig.panel.HomeEnabled()); });
  follow(p.StarEnabled, [this] { ToolButton15->setEnabled(rig.panel.StarEnabled()); });
  follow(p.VmEnabled, [this] { ToolButton16->setEnabled(rig.panel.VmEnabled()); });
  follow(p.TermVisible, [this, blocked] {
    const bool tall = rig.panel.TermVisible();
    blocked(ToolButton1, [this, tall] { ToolButton1->setChecked(tall); });
    Memo1->setVisible(tall);
    setFixedSize(ClientWidth, tall ? TallHeight : ShortHeight);
    if (tall) scrollLogToEnd();
  });

  for (std::size_t i = 1; i < TrackBar.size(); ++i) {
    follow(p.TrackBar[i].Position, [this, i, blocked] {
      blocked(TrackBar[i], [this, i] { TrackBar[i]->setValue(rig.panel.TrackBar[i].Position()); });
    });
    follow(p.TrackBar[i].Enabled,
           [this, i] { TrackBar[i]->setEnabled(rig.panel.TrackBar[i].Enabled()); });
  }

  follow(p.ComboBox1Enabled, [this] { syncComboBox(); });
  follow(p.ComboBox1Text, [this] { syncComboBox(); });
  follow(p.ComboBox1ItemIndex, [this] { syncComboBox(); });
  follow(p.CloseVisible, [this] { Button1->setVisible(rig.panel.CloseVisible()); });
  follow(p.BandChoiceVisible, [this] {
    const bool shown = rig.panel.BandChoiceVisible();
    RadioGroup1->setVisible(shown);
    RadioButton1->setVisible(shown);
    RadioButton2->setVisible(shown);
  });
  follow(p.UhfSelected, [this, blocked] {
    blocked(bandGroup,
            [this] { (rig.panel.UhfSelected() ? RadioButton2 : RadioButton1)->setChecked(true); });
  });
  follow(p.Form1Enabled, [this] { setEnabled(rig.panel.Form1Enabled()); });

  QPointer<TForm1> self(this);
  // A saturated line brings a chunk every millisecond: the pane takes the
  // log's new lines at most every 200 ms rather than repainting for each.
  logTimer_.setSingleShot(true);
  logTimer_.setInterval(200);
  connect(&logTimer_, &QTimer::timeout, this, &TForm1::flushLog);
  p.Memo1.onAppend([self](const QString& line) {
    if (!self) return;
    self->pendingLines_ << line;
    if (!self->logTimer_.isActive()) self->logTimer_.start();
  });
  p.Memo1.onRemoveFirst([self] {
    if (!self) return;
    ++self->pendingRemovals_;
    if (!self->logTimer_.isActive()) self->logTimer_.start();
  });
  p.FocusForm1.connect([self] {
    if (self) self->setFocus(Qt::OtherFocusReason);
  });
  p.FocusLamp1.connect([self] {
    if (self) self->IAgaloLED1->setFocus(Qt::OtherFocusReason);
  });
}

void TForm1::syncAll() {
  const Panel& p = rig.panel;
  DynaLED1->setCaption(p.DisplayCaption());
  DynaLED1->setForeColor(QColor::fromRgb(p.DisplayForeColor()));
  IAgaloLED1->setLedOn(p.SignalLamp());
  IAgaloLED2->setLedOn(p.TxLamp());
  IAgaloLED3->setLedOn(p.BusyLamp());
  if (!p.ApplicationTitle().isEmpty())
    QGuiApplication::setApplicationDisplayName(p.ApplicationTitle());
  setWindowTitle(p.WindowCaption());

  ToolBar1->setEnabled(p.ToolbarEnabled());
  ToolButton1->setChecked(p.TermVisible());
  ToolButton2->setChecked(p.ScanDown());
  ToolButton13->setChecked(p.HomeDown());
  ToolButton17->setChecked(p.PttDown());
  ToolButton13->setEnabled(p.HomeEnabled());
  ToolButton15->setEnabled(p.StarEnabled());
  ToolButton16->setEnabled(p.VmEnabled());

  Memo1->setPlainText(p.Memo1.lines().join(QLatin1Char('\n')));
  Memo1->setVisible(p.TermVisible());
  setFixedSize(ClientWidth, p.TermVisible() ? TallHeight : ShortHeight);

  for (std::size_t i = 1; i < TrackBar.size(); ++i) {
    const QSignalBlocker block(TrackBar[i]);
    TrackBar[i]->setValue(p.TrackBar[i].Position());
    TrackBar[i]->setEnabled(p.TrackBar[i].Enabled());
  }

  syncComboBox();
  Button1->setVisible(p.CloseVisible());
  RadioGroup1->setVisible(p.BandChoiceVisible());
  RadioButton1->setVisible(p.BandChoiceVisible());
  RadioButton2->setVisible(p.BandChoiceVisible());
  {
    const QSignalBlocker block(bandGroup);
    (p.UhfSelected() ? RadioButton2 : RadioButton1)->setChecked(true);
  }
  setEnabled(p.Form1Enabled());
}

void TForm1::syncComboBox() {
  if (readingCombo_) return;
  const Panel& p = rig.panel;
  ComboBox1->setEnabled(p.ComboBox1Enabled());
  QLineEdit* edit = ComboBox1->lineEdit();
  const QSignalBlocker blockCombo(ComboBox1), blockEdit(edit);
  // Choosing the index rewrites the field in QComboBox; keep what the
  // operator sees (text, cursor and completed part) when the core agrees
  // with it.
  const QString text = edit->text();
  const int selStart = edit->selectionStart();
  const int selLength = edit->selectedText().size();
  const int cursor = edit->cursorPosition();
  if (ComboBox1->currentIndex() != p.ComboBox1ItemIndex())
    ComboBox1->setCurrentIndex(p.ComboBox1ItemIndex());
  if (edit->text() != p.ComboBox1Text()) {
    edit->setText(p.ComboBox1Text());
    if (text == p.ComboBox1Text()) {
      if (selStart >= 0)
        edit->setSelection(selStart, selLength);
      else
        edit->setCursorPosition(cursor);
    }
  }
}

void TForm1::comboBoxChanged(int itemIndex) {
  // The field already shows the operator's choice: pass both halves to the
  // core before mirroring anything back.
  readingCombo_ = true;
  rig.panel.ComboBox1Text.set(ComboBox1->lineEdit()->text());
  rig.panel.ComboBox1ItemIndex.set(itemIndex);
  readingCombo_ = false;
  syncComboBox();
  rig.run([this] { rig.connection.ComboBox1Change(); });
}

bool TForm1::completeTypedCharacter(const QString& typed) {
  QLineEdit* edit = ComboBox1->lineEdit();
  const QString before =
      edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
  const QString filter = before + typed;
  int found = -1;
  for (int i = 0; i < ComboBox1->count(); ++i) {
    if (ComboBox1->itemText(i).startsWith(filter, Qt::CaseInsensitive)) {
      found = i;
      break;
    }
  }
  if (found < 0) return false;

  const bool changed = found != ComboBox1->currentIndex();
  const QString shown = filter + ComboBox1->itemText(found).mid(filter.size());
  {
    const QSignalBlocker blockCombo(ComboBox1), blockEdit(edit);
    ComboBox1->setCurrentIndex(found);
    edit->setText(shown);
    edit->setSelection(static_cast<int>(filter.size()),
                       static_cast<int>(shown.size() - filter.size()));
  }
  if (changed)
    comboBoxChanged(found);
  else
    rig.panel.ComboBox1Text.set(shown);
  return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Keys reach the field through the selector (its focus proxy forwards them)
  // or directly: the completion sees them either way, once.
  if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) &&
      event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter chooses nothing in the port selector.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const QString text = key->text();
    const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && completeTypedCharacter(text)) return true;
  }
  if (watched == ComboBox1 && event->type() == QEvent::Wheel && !ComboBox1->hasFocus()) {
    // The wheel turns the selector only while it holds the focus; otherwise
    // the notch belongs to the window (tuning).
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::flushLog() {
  logTimer_.stop();
  QTextDocument* doc = Memo1->document();
  const int held = doc->blockCount();
  if (pendingRemovals_ >= held) {
    // Everything shown goes: take the log as it stands.
    Memo1->setPlainText(rig.panel.Memo1.lines().join(QLatin1Char('\n')));
  } else {
    // Only the new lines are laid out; the pane keeps the others.
    QTextCursor c(doc);
    c.beginEditBlock();
    if (pendingRemovals_ > 0) {
      c.movePosition(QTextCursor::Start);
      c.setPosition(doc->findBlockByNumber(pendingRemovals_).position(), QTextCursor::KeepAnchor);
      c.removeSelectedText();
    }
    c.movePosition(QTextCursor::End);
    for (const QString& line : pendingLines_) {
      c.insertBlock();
      c.insertText(line);
    }
    c.endEditBlock();
  }
  pendingLines_.clear();
  pendingRemovals_ = 0;
  scrollLogToEnd();
}

void TForm1::scrollLogToEnd() {
  QScrollBar* bar = Memo1->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // No key preview: the window's key handlers hear a key only while the window
  // itself holds the focus. Repeats pass; the core ignores them.
  if (QApplication::focusWidget() == this) {
    const int key = event->key();
    rig.run([this, key] { rig.transmit.FormKeyDown(key); });
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats key-downs only; its release comes once.
  if (QApplication::focusWidget() == this && !event->isAutoRepeat()) {
    const int key = event->key();
    rig.run([this, key] { rig.transmit.FormKeyUp(key); });
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void TForm1::wheelEvent(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  while (wheelRemainder_ >= 120) {
    wheelRemainder_ -= 120;
    rig.run([this] { rig.tuner.FormMouseWheelUp(); });
  }
  while (wheelRemainder_ <= -120) {
    wheelRemainder_ += 120;
    rig.run([this] { rig.tuner.FormMouseWheelDown(); });
  }
  // The notch is left unmarked as handled.
  event->ignore();
}

void TForm1::closeEvent(QCloseEvent* event) {
  rig.run([this] { rig.connection.FormClose(); });
  event->accept();
  // The main window ends the program, whatever other window is still open.
  QCoreApplication::quit();
}

void TForm1::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QWidget::showEvent(event);
}
