// The main window: every control placed, mirroring the panel, and handing the
// operator's clicks, keys and wheel notches to the operator actions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

#include "support/StationHarness.h"
#include "ui/MainWindow.h"
#include "ui/TrafficLogPane.h"
#include "widgets/CompletingComboBox.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/IndicatorLamp.h"
#include "widgets/ScaleMarks.h"

namespace {

class MainWindowTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    QStringList names;
    for (int i = 1; i <= 12; ++i) names << QStringLiteral("COM%1").arg(i);
    panel.portEntries.set(portEntriesNamed(names << QStringLiteral("SIM")));
    window = std::make_unique<MainWindow>(station.panel());
  }

  template <class W = QWidget>
  W* control(const char* name) const {
    auto* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  const FrontPanelLayout& ui() const { return window->controls(); }

  void showAndActivate() {
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  std::unique_ptr<MainWindow> window;
};

QString textOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return QString();
}

constexpr int kAny = -1;

struct Expected {
  const char* name;
  int x, y, w, h;    // kAny where the style decides (toolbar buttons)
  const char* text;  // nullptr: not checked
  const char* hint;
  bool enabled;  // enabled in itself (the toolbar disables its buttons as a whole)
  bool visible;
  int position;  // selectors only
};

}  // namespace

TEST_F(MainWindowTest, StartsAsDesigned) {
  const Expected table[] = {
      {"frontPanelPicture", 0, 22, 313, 105, nullptr, "", true, true, kAny},
      {"display", 64, 42, 145, 39, nullptr, "", true, true, kAny},
      {"toolbar", 0, 0, 443, 24, nullptr, "", false, true, kAny},
      {"resetButton", kAny, kAny, kAny, kAny, "RST", "Reset TRX", true, true, kAny},
      {"csqButton", kAny, kAny, kAny, kAny, "\"CSQ\"", "CSQ mode", true, true, kAny},
      {"logButton", kAny, kAny, kAny, kAny, "Term", "Terminal", true, true, kAny},
      {"scanButton", kAny, kAny, kAny, kAny, "SCAN", "SCANNER 1MHz", true, true, kAny},
      {"stepDownButton", kAny, kAny, kAny, kAny, "<", "Down Freq", true, true, kAny},
      {"stepUpButton", kAny, kAny, kAny, kAny, ">", "Up Freq", true, true, kAny},
      {"lampButton", kAny, kAny, kAny, kAny, "LAMP", "Display lite", true, true, kAny},
      {"keyLightButton", kAny, kAny, kAny, kAny, "KEY", "Key Lite", true, true, kAny},
      {"priorityButton", kAny, kAny, kAny, kAny, "HOME", "1st memory", true, true, kAny},
      {"memoryButton", kAny, kAny, kAny, kAny, "MEM", "", true, true, kAny},
      {"copyToVfoButton", kAny, kAny, kAny, kAny, "*", "mem to VFO", false, true, kAny},
      {"vfoMemoryButton", kAny, kAny, kAny, kAny, "V/M", "VFO / MEM", false, true, kAny},
      {"pttButton", kAny, kAny, kAny, kAny, "PTT", "", true, true, kAny},
      {"aboutButton", kAny, kAny, kAny, kAny, "?", "", true, true, kAny},
      {"trafficLog", 0, 128, 441, 89, nullptr, "RX TRxDATA and PC echo", true, false, kAny},
      {"ifWidthSelector", 384, 24, 25, 49, nullptr, "IF wide kHz", false, true, 0},
      {"squelchSelector", 296, 32, 25, 73, nullptr, "SQ level HEX value", false, true, 1},
      {"portSelector", 88, 88, 73, 21, "CommPort", "", true, true, kAny},
      {"modelButton", 368, 128, 49, 17, "MODEL", "", true, true, kAny},
      {"stepSelector", 336, 24, 25, 97, nullptr, "Step", true, true, 3},
      {"shiftSelector", 384, 72, 25, 49, nullptr, "Shift MHz", false, true, 3},
      {"signalLamp", 11, 86, 19, 12, nullptr, "", true, true, kAny},
      {"scanSpeedSelector", 208, 32, 25, 73, nullptr, "Speed Scan Sec", true, true, 0},
      {"transmitLamp", 11, 98, 19, 12, nullptr, "", true, true, kAny},
      {"busyLamp", 11, 31, 19, 12, nullptr, "", true, true, kAny},
      {"powerSelector", 256, 32, 25, 73, nullptr, "Power Level", false, true, 1},
      {"bandFrame", 8, 48, 57, 57, "MODEL", "Model Band", true, true, kAny},
      {"vhfButton", 16, 64, 41, 17, "VHF", "", true, true, kAny},
      {"uhfButton", 16, 80, 41, 17, "UHF", "", true, true, kAny},
      {"closeButton", 104, 90, 41, 17, "close", "close COM", true, false, kAny},
  };
  window->show();  // lays the toolbar out
  // The log pane is made when the log is first shown; made now, it takes its
  // designed place, hidden.
  EXPECT_EQ(ui().trafficLog, nullptr);
  TrafficLogPane* pane = window->trafficLogPane();
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    QWidget* w = control(e.name);
    ASSERT_NE(w, nullptr);
    const QRect g = w->geometry();
    if (e.x != kAny) {
      EXPECT_EQ(g.x(), e.x);
    }
    if (e.y != kAny) {
      EXPECT_EQ(g.y(), e.y);
    }
    if (e.w != kAny) {
      EXPECT_EQ(g.width(), e.w);
    }
    if (e.h != kAny) {
      EXPECT_EQ(g.height(), e.h);
    }
    if (e.text) {
      EXPECT_EQ(textOf(w), QString::fromUtf8(e.text));
    }
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(e.hint));
    EXPECT_EQ(w->isEnabledTo(w->parentWidget()), e.enabled);
    EXPECT_EQ(w->isVisibleTo(window.get()), e.visible);
    if (e.position != kAny) {
      auto* s = qobject_cast<QSlider*>(w);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->value(), e.position);
      EXPECT_EQ(s->orientation(), Qt::Vertical);
      EXPECT_TRUE(s->invertedAppearance()) << "position 0 is at the top";
    }
  }

  // Screen readers: every control with a caption or hint speaks one of them
  // (the name a screen reader is given, whether set or taken from the
  // caption), the display its text and each lamp what it shows.
  for (const Expected& e : table) {
    if (!e.text && !*e.hint) continue;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control(e.name));
    ASSERT_NE(reader, nullptr) << e.name;
    const QString spoken = reader->text(QAccessible::Name);
    EXPECT_TRUE((e.text && spoken == QString::fromUtf8(e.text)) ||
                (*e.hint && spoken == QString::fromUtf8(e.hint)))
        << e.name << ": \"" << spoken.toStdString() << '"';
  }
  EXPECT_EQ(control("display")->accessibleName(), QStringLiteral(" Z            "));
  const QString scales = ui().scaleMarks->accessibleDescription();
  for (const char* scale :
       {"Speed Scan Sec: 0.1, 0.25, 0.5, 1", "Step: 10M, 1M, 0.5M, 25, 12.5, 6.250",
        "Shift MHz: -10, -7.6, -0.6, 0"}) {
    EXPECT_TRUE(scales.contains(QLatin1String(scale))) << scales.toStdString();
  }

  // The scale marks at their places, each drawn whole within its control.
  const struct {
    int x, y;
    const char* caption;
  } marks[] = {
      {232, 40, "0.1"},  {232, 88, "1"},      {321, 40, "3F"},   {320, 88, "00"},
      {360, 24, "10M"},  {360, 104, "6.250"}, {408, 56, "12.5"}, {408, 85, "-7.6"},
      {416, 96, "-0.6"}, {408, 104, "0"},
  };
  const ScaleMarks* scale = ui().scaleMarks;
  EXPECT_TRUE(scale->isVisibleTo(window.get()));
  for (const auto& m : marks) {
    SCOPED_TRACE(m.caption);
    std::size_t i = 0;
    while (i < scale->marks().size() &&
           scale->markRect(i).topLeft() + scale->pos() != QPoint(m.x, m.y))
      ++i;
    ASSERT_LT(i, scale->marks().size());
    EXPECT_EQ(scale->marks()[i].caption, QLatin1String(m.caption));
    EXPECT_TRUE(scale->rect().contains(scale->markRect(i)));
  }
  EXPECT_EQ(control("signalLamp")->accessibleName(), QStringLiteral("signal: dark"));

  // The toolbar's entries run left to right in the design's order. Squeezed
  // into the window's width, none overlaps the next or reaches past the
  // window's edge, and every button still shows its whole caption with a
  // margin.
  int right = 0;
  for (const char* name :
       {"resetButton", "csqButton", "toolbarDivider1", "logButton", "scanButton", "scanModeButton",
        "stepDownButton", "stepUpButton", "toolbarDivider2", "lampButton", "keyLightButton",
        "priorityButton", "toolbarGap", "memoryButton", "copyToVfoButton", "vfoMemoryButton",
        "pttButton", "aboutButton", "activityButton"}) {
    SCOPED_TRACE(name);
    QWidget* w = control(name);
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->x(), right);
    right = w->x() + w->width();
    if (auto* b = qobject_cast<QToolButton*>(w)) {
      EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()) + 3);
    }
  }
  EXPECT_LE(right, 443);
  // Made last, the log pane still lies under the "MODEL" button that reaches
  // into it, and is still the first stop after the toolbar's.
  panel.logShown.set(true);
  EXPECT_EQ(window->childAt(ui().modelButton->geometry().center()), ui().modelButton);
  QWidget* next = pane->nextInFocusChain();
  while (pane->isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus)
    next = next->nextInFocusChain();
  EXPECT_EQ(next->objectName(), ui().ifWidthSelector->objectName());
  panel.logShown.set(false);

  EXPECT_EQ(control("toolbarDivider1")->width(), 7);
  EXPECT_EQ(control("toolbarDivider2")->width(), 11);
  EXPECT_EQ(control("toolbarGap")->width(), 8);

  EXPECT_EQ(window->size(), QSize(443, 128));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("GM1200 scanner"));
  EXPECT_EQ(ui().display->text(), QStringLiteral(" Z            "));
  for (const IndicatorLamp* lamp : {ui().signalLamp, ui().transmitLamp, ui().busyLamp})
    EXPECT_FALSE(lamp->isLit()) << lamp->objectName().toStdString();
  EXPECT_TRUE(ui().uhfButton->isChecked());
  EXPECT_FALSE(ui().vhfButton->isChecked());
  EXPECT_EQ(ui().portSelector->currentIndex(), -1);
  EXPECT_EQ(ui().portSelector->count(), 13);
  EXPECT_FALSE(ui().portSelector->focusPolicy() & Qt::TabFocus)
      << "the port selector is no tab stop";
  EXPECT_FALSE(ui().logButton->isChecked());
}

TEST_F(MainWindowTest, TermTwiceReturnsShortLayoutAndKeepsTheLog) {
  panel.toolbarEnabled.set(true);
  panel.trafficLog.append(QStringLiteral("03 24 40 3F F7"));
  panel.trafficLog.append(QStringLiteral("echo"));

  // The pane made by the first "Term" shows what was logged before it.
  ui().logButton->click();
  EXPECT_EQ(window->size(), QSize(443, 220));
  ASSERT_NE(ui().trafficLog, nullptr);
  const QString log = ui().trafficLog->toPlainText();
  EXPECT_TRUE(log.endsWith(QStringLiteral("echo"))) << log.toStdString();
  EXPECT_TRUE(ui().trafficLog->isVisibleTo(window.get()));
  EXPECT_TRUE(ui().logButton->isChecked());

  ui().logButton->click();
  EXPECT_EQ(window->size(), QSize(443, 128));
  EXPECT_FALSE(ui().trafficLog->isVisibleTo(window.get()));
  EXPECT_FALSE(ui().logButton->isChecked());
  EXPECT_EQ(ui().trafficLog->toPlainText(), log);
  EXPECT_EQ(log, panel.trafficLog.lines().join(QLatin1Char('\n')));
}

TEST_F(MainWindowTest, PressedLookFollowsThePanelNotTheClick) {
  // The space bar keys the transmitter and leaves the "PTT" button up. A
  // click on the button then unkeys: the button toggles itself down on the
  // click, but the panel still says up, and the window must show that.
  connectBand();
  showAndActivate();
  window->setFocus();
  QTest::keyPress(window.get(), Qt::Key_Space);
  ASSERT_TRUE(radio.isPttOn());
  ASSERT_FALSE(ui().pttButton->isChecked());
  port.clear();
  QTest::mouseClick(ui().pttButton, Qt::LeftButton);
  EXPECT_EQ(port.written(), (QStringList{"05 01 00 57 B3"}));
  QTest::keyRelease(window.get(), Qt::Key_Space);
  EXPECT_FALSE(panel.pttPressed());
  EXPECT_FALSE(ui().pttButton->isChecked());

  // The radio's report presses it; the next click releases it.
  port.receive({0x05, 0x01, 0x01, 0x57, 0xDA});
  EXPECT_TRUE(ui().pttButton->isChecked());
  QTest::mouseClick(ui().pttButton, Qt::LeftButton);
  EXPECT_FALSE(ui().pttButton->isChecked());
}

TEST_F(MainWindowTest, ScreenReadersWorkTheToggleButtonsAsAClickDoes) {
  connectBand();
  window->show();
  const struct {
    QToolButton* button;
    std::function<bool()> done;  // the button's action took effect
  } toggles[] = {
      {ui().logButton, [&] { return panel.logShown(); }},
      {ui().scanButton, [&] { return radio.isScanning(); }},
      {ui().priorityButton, [&] { return radio.isPriorityWatchOn(); }},
      {ui().pttButton, [&] { return port.written().contains("05 01 01 57 DA"); }},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.button->text().toStdString());
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(t.button);
    ASSERT_NE(button, nullptr);
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().first());
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.done());
    EXPECT_TRUE(t.button->isChecked());
  }
}

TEST_F(MainWindowTest, TheScanModeButtonSaysWhichWayTheScannerGoes) {
  connectBand();
  window->show();
  EXPECT_EQ(ui().scanModeButton->text(), "1M");
  QTest::mouseClick(ui().scanModeButton, Qt::LeftButton);
  EXPECT_TRUE(radio.isScanningMemories());
  EXPECT_EQ(ui().scanModeButton->text(), "MEM");
  QTest::mouseClick(ui().scanModeButton, Qt::LeftButton);
  EXPECT_FALSE(radio.isScanningMemories());
  EXPECT_EQ(ui().scanModeButton->text(), "1M");
}

TEST_F(MainWindowTest, TypedKeysBuildAFrequencyOnTheDisplay) {
  connectBand();
  showAndActivate();
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window.get()));
  QTest::keyClicks(window.get(), "433.1");
  EXPECT_EQ(ui().display->text(), "433.1_");
  EXPECT_EQ(ui().display->litColor(), QColor(255, 255, 0));
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(radio.rxHz(), 433100000u);
  EXPECT_EQ(ui().display->litColor(), QColor(0, 255, 0));
  EXPECT_EQ(ui().display->text(), panel.displayText());
}

TEST_F(MainWindowTest, LogDropsItsFirstLineWithThePanel) {
  window->trafficLogPane();
  for (int i = 0; i < 40; ++i) panel.trafficLog.append(QStringLiteral("line %1").arg(i));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ui().trafficLog->toPlainText().startsWith("line 9"); }));
  EXPECT_EQ(ui().trafficLog->toPlainText(), panel.trafficLog.lines().join(QLatin1Char('\n')));
  // Nothing but what it shows: no undo history, no lines beyond the log's.
  for (int i = 40; i < 400; ++i) {
    panel.trafficLog.append(QStringLiteral("line %1").arg(i));
    if (i % 7 == 0) ui().trafficLog->flush();
  }
  ui().trafficLog->flush();
  EXPECT_EQ(ui().trafficLog->toPlainText(), panel.trafficLog.lines().join(QLatin1Char('\n')));
  EXPECT_EQ(ui().trafficLog->document()->blockCount(), TrafficLog::MaxLines);
  EXPECT_FALSE(ui().trafficLog->document()->isUndoAvailable());
}

TEST_F(MainWindowTest, FocusStartsOnModelAndKeysReachTheWindowOnlyWhenItHoldsIt) {
  showAndActivate();
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(ui().modelButton));

  // A control holding the focus keeps the window's key handlers deaf.
  ui().stepSelector->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(ui().stepSelector));
  QTest::keyPress(window.get(), Qt::Key_Space);
  EXPECT_FALSE(radio.isPttOn());

  // Disabled while it holds the focus, it hands it to the window itself.
  panel.step.enabled.set(false);
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window.get()));
  QTest::keyPress(window.get(), Qt::Key_Space);
  EXPECT_TRUE(radio.isPttOn());
  QTest::keyRelease(window.get(), Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !radio.isPttOn(); }, 1000));
}

TEST_F(MainWindowTest, AClickNeverHandsTheKeyboardFocusToTheWindow) {
  connectBand();
  showAndActivate();
  // The step selector holds the focus: the space bar means nothing to it
  // (on "MODEL", where the focus starts, it would press the button).
  ui().stepSelector->setFocus();
  const struct {
    const char* what;
    QWidget* target;
  } clicks[] = {
      {"the panel picture", ui().picture},
      {"the display", ui().display},
      {"the transmit lamp", ui().transmitLamp},
      {"the busy lamp", ui().busyLamp},
      {"a scale mark", ui().scaleMarks},
      {"\">\"", ui().stepUpButton},
      {"\"LAMP\"", ui().lampButton},
      {"the toolbar", ui().toolbar},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(c.target, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(ui().stepSelector));
    port.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::qWait(2 * OperatorActions::KeyRepeatGapMs);
    EXPECT_FALSE(radio.isPttOn());
    EXPECT_FALSE(port.written().contains("05 01 01 57 DA"));
  }
}

TEST_F(MainWindowTest, TheWheelOverAnyControlStepsTheVfoAndMovesNoSelector) {
  connectBand();
  window->show();
  QWidget* over[] = {ui().squelchSelector, ui().ifWidthSelector,   ui().stepSelector,
                     ui().shiftSelector,   ui().scanSpeedSelector, ui().powerSelector,
                     ui().portSelector,    ui().display,           ui().picture};
  for (QWidget* w : over) {
    SCOPED_TRACE(w->objectName().toStdString());
    auto* slider = qobject_cast<QSlider*>(w);
    const int position = slider ? slider->value() : 0;
    const std::uint32_t before = radio.rxHz();
    port.clear();
    QWheelEvent notch(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &notch);
    EXPECT_EQ(radio.rxHz(), before + 25000);
    if (slider) {
      EXPECT_EQ(slider->value(), position);
    }
    // Only the two tuning frames of the step went out.
    const QStringList sent = port.written();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith("03 ") && sent[1].startsWith("02 ")) << sent;
  }
}

TEST_F(MainWindowTest, SelectorFollowsThePanelWithoutRunningItsAction) {
  QSlider* step = ui().stepSelector;
  panel.step.position.set(1);
  EXPECT_EQ(step->value(), 1);
  EXPECT_EQ(radio.settings().step, 3) << "the panel's own move must not reach the radio";
  EXPECT_EQ(radio.stepHz(), 0u);

  step->setValue(4);  // as the operator's drag would
  EXPECT_EQ(panel.step.position(), 4);
  EXPECT_EQ(radio.stepHz(), 12500u);
}

TEST_F(MainWindowTest, PortSelectorFiresAsTheOperatorTypesAndChooses) {
  // A port that cannot be opened keeps the selector enabled, so every firing
  // shows as one attempt to open.
  port.failOpen = true;
  QLineEdit* edit = ui().portSelector->lineEdit();
  showAndActivate();
  QTest::mouseClick(edit, Qt::LeftButton);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_TRUE(focused == ui().portSelector || focused == edit);
  edit->selectAll();

  struct Step {
    Qt::Key key;
    char typed;
    int itemIndex;
    const char* shown;
    const char* opened;  // nullptr: the change did not fire
  };
  const Step steps[] = {
      // A typed character that begins an entry selects it and completes it.
      {Qt::Key_C, 'c', 0, "cOM1", "open COM1"},
      // Completing the same entry again does not fire.
      {Qt::Key_O, 'o', 0, "coM1", nullptr},
      {Qt::Key_M, 'm', 0, "com1", nullptr},
      // Moving on to another entry fires.
      {Qt::Key_1, '1', 0, "com1", nullptr},
      {Qt::Key_0, '0', 9, "com10", "open COM10"},
      // Any other edit fires with no entry selected; the field is emptied and
      // the port keeps the name it had.
      {Qt::Key_Backspace, 0, -1, "", "open COM10"},
      // The arrow keys choose an entry.
      {Qt::Key_Down, 0, 0, "COM1", "open COM1"},
  };
  for (const Step& s : steps) {
    // QTest::toString hands over a new[]'d string.
    const std::unique_ptr<char[]> keyName(QTest::toString(s.key));
    SCOPED_TRACE(keyName.get());
    port.calls.clear();
    if (s.typed)
      QTest::keyClick(focused, s.typed);
    else
      QTest::keyClick(focused, s.key);
    EXPECT_EQ(panel.portChoice().index, s.itemIndex);
    EXPECT_EQ(ui().portSelector->currentIndex(), s.itemIndex);
    EXPECT_EQ(edit->text(), QString::fromLatin1(s.shown));
    EXPECT_EQ(panel.portChoice().text, QString::fromLatin1(s.shown));
    const QStringList opens = port.calls.filter(QStringLiteral("open"));
    if (s.opened) {
      EXPECT_EQ(opens, QStringList{QString::fromLatin1(s.opened)});
    } else {
      EXPECT_TRUE(opens.isEmpty()) << opens;
    }
  }
  EXPECT_TRUE(ui().portSelector->isEnabled());
}

TEST_F(MainWindowTest, OpeningThePortListShowsTheAdaptersPresentAndTypingStillCompletes) {
  QList<PortEntry> present;
  auto machineWith = [&present](const QList<PortEntry>& adapters) {
    present.clear();
    for (int i = 1; i <= 12; ++i)
      present.append(PortEntry{QStringLiteral("COM%1").arg(i), QStringLiteral("COM%1").arg(i)});
    present << adapters << PortEntry{QStringLiteral("SIM"), QStringLiteral("SIM")};
  };
  const PortEntry ftdi{QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5-if00-port0"),
                       QStringLiteral("FT232R USB UART (ttyUSB0)")};
  const PortEntry prolific{QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB1")};
  actions.setPortLister([&present] { return present; });
  port.failOpen = true;  // every choice shows as one attempt to open
  QLineEdit* edit = ui().portSelector->lineEdit();
  showAndActivate();
  QTest::mouseClick(edit, Qt::LeftButton);

  struct Step {
    const char* what;
    QList<PortEntry> adapters;  // plugged in when the list opens
    char typed;                 // then typed over the whole field
    const char* shown;
    int index;
    QString opened;
  };
  const Step steps[] = {
      {"an adapter plugged in", {ftdi}, 'f', "fT232R USB UART (ttyUSB0)", 12, "open " + ftdi.name},
      {"it is pulled, another one comes", {prolific}, 's', "sIM", 13, "open SIM"},
      {"both", {ftdi, prolific}, '/', "/dev/ttyUSB1", 13, "open /dev/ttyUSB1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    machineWith(s.adapters);
    ui().portSelector->showPopup();
    QStringList shown;
    for (const PortEntry& e : present) shown << e.caption;
    EXPECT_EQ(ui().portSelector->entries(), shown);
    ui().portSelector->hidePopup();

    port.calls.clear();
    edit->selectAll();
    QTest::keyClick(edit, s.typed);
    EXPECT_EQ(edit->text(), QString::fromLatin1(s.shown));
    EXPECT_EQ(ui().portSelector->currentIndex(), s.index);
    EXPECT_EQ(port.calls.filter(QStringLiteral("open")), QStringList{s.opened});
  }
}

TEST_F(MainWindowTest, WheelNotchesStepTheFrequencyAndStayUnhandled) {
  connectBand(true);
  const std::uint32_t start = radio.rxHz();
  struct Turn {
    int angle;
    std::int64_t change;
  };
  const Turn turns[] = {{240, 50000}, {-120, -25000}, {60, 0}, {60, 25000}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.angle);
    const std::uint32_t before = radio.rxHz();
    QWheelEvent wheel(QPointF(150, 60), QPointF(150, 60), QPoint(), QPoint(0, t.angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(static_cast<std::int64_t>(radio.rxHz()) - before, t.change);
  }
  EXPECT_EQ(radio.rxHz(), start + 50000);
}

TEST_F(MainWindowTest, ClosingReleasesAnOpenPort) {
  connectBand(true);
  window->show();
  EXPECT_TRUE(window->close());
  EXPECT_EQ(port.calls, (QStringList{QStringLiteral("dtr 0"), QStringLiteral("rts 0"),
                                     QStringLiteral("close")}));
  EXPECT_FALSE(port.isOpen());
}
